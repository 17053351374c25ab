// SPDX-License-Identifier: GPL-3.0-or-later
// The fill drawing state that the fill batches keep and send before a draw.
#pragma once

#include "GlFillPattern.h"
#include "Model/PropertyFill.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Quarn2D {
namespace OpenGL {

class GlVertexBuffers;

// Colours, gradient, texture, fill pattern, fill action and mask of the
// next draw. The setters of the batches only store into it.
struct GlFillState
{
    unsigned texture = 0;
    glm::vec2 textureOffset{0.0f, 0.0f};
    glm::vec2 textureScale{1.0f, 1.0f};
    glm::vec4 color1{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 color2{1.0f, 1.0f, 1.0f, 1.0f};
    PropertyFill::EGradientType gradientType = PropertyFill::GradientNone;
    GlFillPattern fillPattern;
    bool fillActionOn = false;
    int fillActionType = 0;
    float fillActionValue = 0.0f;
    unsigned maskTexture = 0;
    unsigned maskLevel = 0;

    // Every uniform of the fill programs, on the active program. Texture
    // offset and scale go only with a texture; "positionOffset" 0 only when
    // asked, for batches whose stipple positions it would shift.
    void sendUniforms(int lineStipple, const glm::vec4& baseColor, float zoom, bool sendPositionOffset) const;
    // The texture on unit 0 when set, the mask on unit 1 when texture and
    // level are set; unit 0 is active afterwards.
    void bindTextures() const;
    // Unbinds the texture of unit 0 when one was bound.
    void unbindTexture() const;

    // Everything a filled draw sets before its draw calls: program,
    // viewport, the uniforms above, restart, the buffers, textures,
    // blending and the matrix; GL errors drained for the draw's check.
    void beginDraw(bool singleColor, const GlVertexBuffers& buffers, int lineStipple, const glm::vec4& baseColor,
                   float zoom, bool sendPositionOffset) const;
    // Outside a frame leaves GL as it found it; within one the next draw
    // finds this state and keeps what it shares.
    void endDraw() const;
};

} // namespace OpenGL
} // namespace Quarn2D
