// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlStateCache.h"

#include "GlApi.h"
#include "GlBatchCounts.h"

namespace Quarn2D {
namespace OpenGL {

GlStateCache::Frame::Frame()
{
    GlStateCache& cache = instance();
    // Only the outermost frame forgets, so a nested frame keeps what the outer one has learned.
    if (cache.mDepth++ == 0)
        cache.forget();
}

GlStateCache::Frame::~Frame()
{
    GlStateCache& cache = instance();
    // Release runs before the decrement, while skipping() still holds, so restore undoes what the
    // frame left set.
    if (cache.mDepth == 1)
        cache.release();
    --cache.mDepth;
}

GlStateCache& GlStateCache::instance()
{
    // One cache per process, shared by every batch.
    static GlStateCache cache;
    return cache;
}

void GlStateCache::forget()
{
    mProgramKnown = false;
    mVertexArrayKnown = false;
    mBlendKnown = false;
    mFillKnown = false;
    mRestartKnown = false;
    mTextureKnown[0] = mTextureKnown[1] = false;
    // Teardown forgets too, also before any context exists: a handler built
    // then would stay unusable for the whole process.
    if (GlHandler* handler = GlHandler::built())
        handler->forgetFrameState();
}

void GlStateCache::release()
{
    // Outside a frame every draw has undone its own state already.
    if (skipping())
        restore();
    forget();
}

void GlStateCache::restore()
{
    const GlHandler* handler = GlHandler::built();
    if (handler && handler->usable()) {
        // A binding known to be 0 is left alone; an unknown one is reset anyway.
        if (!mVertexArrayKnown || mVertexArray != 0)
            glBindVertexArray(0);
        glDisable(GL_PRIMITIVE_RESTART);
        if (!mTextureKnown[0] || mTexture[0] != 0)
            glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void GlStateCache::useProgram(StandardShaderId id)
{
    GlHandler& handler = GlHandler::instance();
    // The cache records only that some program was set; the handler's active id tells which one.
    if (skipping() && mProgramKnown && handler.activeId() == static_cast<unsigned>(id))
        return;
    handler.activateShader(id);
    mProgramKnown = true;
}

void GlStateCache::bindVertexArray(unsigned vertexArray)
{
    if (skipping() && mVertexArrayKnown && mVertexArray == vertexArray)
        return;
    glBindVertexArray(vertexArray);
    mVertexArray = vertexArray;
    mVertexArrayKnown = true;
}

void GlStateCache::vertexArrayDeleted(unsigned vertexArray)
{
    if (mVertexArrayKnown && mVertexArray == vertexArray)
        mVertexArray = 0;
}

void GlStateCache::blend()
{
    // The factor is read from the handler on every call, so a changed factor reaches GL even
    // within a frame.
    const unsigned factor = GlHandler::instance().blendFunction();
    if (skipping() && mBlendKnown && mBlendFactor == factor)
        return;
    glEnable(GL_BLEND);
    glBlendFunc(factor, GL_ONE_MINUS_SRC_ALPHA);
    mBlendFactor = factor;
    mBlendKnown = true;
}

void GlStateCache::polygonFill()
{
    // Fill is the only mode ever set, so knowing it was set is enough to skip.
    if (skipping() && mFillKnown)
        return;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    mFillKnown = true;
}

void GlStateCache::primitiveRestart()
{
    if (skipping() && mRestartKnown)
        return;
    glPrimitiveRestartIndex(kRestartIndex);
    glEnable(GL_PRIMITIVE_RESTART);
    mRestartKnown = true;
}

void GlStateCache::bindTexture(unsigned unit, unsigned texture)
{
    // Any unit other than 0 counts as unit 1: bindTexture(3, t) binds t on unit 1.
    unit = unit == 0 ? 0 : 1;
    if (skipping() && mTextureKnown[unit] && mTexture[unit] == texture)
        return;
    // Within a frame, before the first bind, the host may have left another unit active; outside a
    // frame a unit-0 bind goes to whichever unit is active.
    if (unit == 1)
        glActiveTexture(GL_TEXTURE1);
    else if (skipping() && !unitKnown())
        glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (unit == 1)
        glActiveTexture(GL_TEXTURE0);
    mTexture[unit] = texture;
    mTextureKnown[unit] = true;
}

void GlStateCache::bindOnUnit0(unsigned texture)
{
    // Outside a frame bindTexture activates no unit for unit 0, so it is done here.
    if (!skipping())
        glActiveTexture(GL_TEXTURE0);
    bindTexture(0, texture);
}

} // namespace OpenGL
} // namespace Quarn2D
