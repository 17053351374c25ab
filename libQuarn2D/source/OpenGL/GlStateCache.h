// SPDX-License-Identifier: GPL-3.0-or-later
// The GL state the batches share between consecutive draws: program, vertex
// array, blending, primitive restart and bound textures.
#pragma once

#include "GlHandler.h"

namespace Quarn2D {
namespace OpenGL {

// Only while a Frame lives does the cache skip calls that would set what is
// already set; outside one every call reaches GL, as a batch drawn on its own
// expects. Code outside the batches that touches this state during a frame
// calls release() first. Needs the batches' context to be current.
class GlStateCache
{
public:
    // Skipping starts with everything forgotten: the host and the editor
    // canvas change GL state between frames. At the end the batches' state
    // is undone as a single draw would have left it.
    class Frame
    {
    public:
        Frame();
        ~Frame();
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
    };

    // For code outside the batches: the neutral state on entry, nothing
    // remembered on exit.
    class Foreign
    {
    public:
        Foreign() { instance().release(); }
        ~Foreign() { instance().forget(); }
        Foreign(const Foreign&) = delete;
        Foreign& operator=(const Foreign&) = delete;
    };

    static GlStateCache& instance();

    bool skipping() const { return mDepth > 0; }
    // Forget everything; the next call of each kind reaches GL.
    void forget();
    // Vertex array 0, primitive restart off and unit 0's texture unbound when
    // the cache may have left them otherwise; then forget.
    void release();

    void useProgram(StandardShaderId id);
    void bindVertexArray(unsigned vertexArray);
    // A deleted vertex array makes GL bind 0.
    void vertexArrayDeleted(unsigned vertexArray);
    // Blending on with the handler's source factor over one minus source alpha.
    void blend();
    void polygonFill();
    // On with the batches' restart index.
    void primitiveRestart();
    // The texture on unit 0 or 1; unit 0 is active afterwards.
    void bindTexture(unsigned unit, unsigned texture);
    // A texture on unit 0 for code that may run outside a frame, where
    // another unit may be the active one.
    void bindOnUnit0(unsigned texture);

private:
    GlStateCache() = default;
    void restore();

    unsigned mDepth = 0;
    bool mProgramKnown = false;
    bool mVertexArrayKnown = false;
    unsigned mVertexArray = 0;
    bool mBlendKnown = false;
    unsigned mBlendFactor = 0;
    bool mFillKnown = false;
    bool mRestartKnown = false;
    // Every bind through the cache leaves unit 0 active; before the first
    // the host may have left another unit active.
    bool unitKnown() const { return mTextureKnown[0] || mTextureKnown[1]; }
    bool mTextureKnown[2] = {false, false};
    unsigned mTexture[2] = {0, 0};
};

} // namespace OpenGL
} // namespace Quarn2D
