// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlMask.h"

#include "FramebufferKeeper.h"
#include "GlApi.h"
#include "GlHandler.h"
#include "MatrixStack.h"
#include "GlStateCache.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Quarn2D {
namespace OpenGL {

namespace {

// Device pixels of one side; what is no size gives 0 (an incomplete
// framebuffer later), what does not fit an int saturates.
int deviceSize(unsigned logical, double pixelRatio)
{
    // Scaled in double: 800 logical pixels at ratio 1.5 give 1200, and 801 give 1201.5, truncated
    // to 1201 by the cast.
    const double size = double(logical) * pixelRatio;
    // Written as a negated test so a NaN ratio, like a zero or negative product, yields 0.
    if (!(size > 0.0))
        return 0;
    // Saturates before the cast, since converting a double beyond int range is undefined.
    if (size >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(size);
}

} // namespace

GlMask::~GlMask()
{
    clear();
}

void GlMask::clear()
{
    GlStateCache::Foreign foreign;
    // Names are non-zero only where GL was usable and created them.
    if (mVertexArray != 0)
        glDeleteVertexArrays(1, &mVertexArray);
    if (mVertexBuffer != 0)
        glDeleteBuffers(1, &mVertexBuffer);
    if (mTexture != 0)
        glDeleteTextures(1, &mTexture);
    if (mFramebuffer != 0)
        glDeleteFramebuffers(1, &mFramebuffer);
    // Zeroed names make a repeated clear, as from the destructor after an explicit call, delete
    // nothing twice; mInitialised false makes the next render run init.
    mVertexArray = 0;
    mVertexBuffer = 0;
    mTexture = 0;
    mFramebuffer = 0;
    mInitialised = false;
}

void GlMask::setViewPort(unsigned width, unsigned height, double pixelRatio)
{
    const int w = deviceSize(width, pixelRatio);
    const int h = deviceSize(height, pixelRatio);
    // An unchanged device size keeps the texture; a new one only clears mInitialised, so the
    // texture is rebuilt at the next render.
    if (w == mWidth && h == mHeight)
        return;
    mWidth = w;
    mHeight = h;
    mInitialised = false;
}

void GlMask::clearVertex()
{
    mVertices.clear();
    mObjects.clear();
    mCount = 0;
    // Marked dirty so the next render uploads the emptied buffer.
    mDirty = true;
}

const GlMask::ObjectInfo* GlMask::objectInfo(int renderId) const
{
    return mObjects.find(renderId);
}

void GlMask::addOutline(int renderId, const std::vector<glmx::vertex3>& outline)
{
    // Fewer than 3 vertices enclose no area to count.
    if (outline.size() < 3)
        return;
    ObjectInfo* filed = mObjects.file(renderId, "GlMask::addOutline");
    if (!filed)
        return;
    ObjectInfo& info = *filed;
    // Filing an id again replaces its list of pieces.
    info.objects.clear();

    mTesselator.setOutline(outline);
    const Tesselator::TessPolygon polygon = mTesselator.tesselate();
    for (const Tesselator::TessObject& piece : polygon.objects) {
        TesselatorObject record;
        record.mode = piece.type;
        // Pieces share one buffer: with 12 vertices stored, a 6-vertex piece records first 12 and
        // count 6.
        record.first = uint32_t(mVertices.size());
        record.count = uint32_t(piece.vertices.size());
        info.objects.push_back(record);
        for (const glmx::vertex3& v : piece.vertices)
            mVertices.push_back(v.vertex);
    }
    mCount = int(mVertices.size());
    mDirty = true;
}

void GlMask::clearTexture()
{
    GlStateCache::Foreign foreign;
    if (mTexture == 0 || !GlHandler::instance().usable())
        return;
    FramebufferKeeper keeper;
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    // The texture is attached again before the clear so the clear writes into it.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlMask::init()
{
    GlStateCache::Foreign foreign;
    if (!GlHandler::instance().usable())
        return;
    // Deletes any earlier objects first, so a re-init after a resize does not keep the old names.
    clear();
    GlHandler::clearError();
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // Attribute 0 reads three tightly packed floats per vertex, the layout of glm::vec3; the
    // vertex array records this while the buffer is bound.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glBindVertexArray(0);

    glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // One 32-bit float channel: counts above 1 are stored as they are and not clamped, as a
    // normalised format would.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, mWidth, mHeight, 0, GL_RED, GL_FLOAT, nullptr);
    // Nearest filtering, so a lookup reads one texel's count and never a mix of neighbours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    {
        FramebufferKeeper keeper;
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            // A new texture holds whatever the driver left there: counts must
            // start from 0, on the first frame and after every resize.
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        } else {
            std::fprintf(stderr, "ERROR::FRAMEBUFFER:: Framebuffer is not complete!\n");
        }
    }
    QUARN_GL_CHECK("GlMask");
    // Set even when the framebuffer is incomplete, so init is not retried until setViewPort
    // changes the size or clear runs.
    mInitialised = true;
    // The buffer is new and empty: the shapes must be uploaded again.
    mDirty = true;
}

void GlMask::setData()
{
    GlStateCache::Foreign foreign;
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // The whole vertex list is uploaded; its byte size is the vertex count times 12, three floats
    // each.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertices.size() * sizeof(glm::vec3)), mVertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mDirty = false;
}

void GlMask::render(int renderId)
{
    GlStateCache::Foreign foreign;
    // Negative ids draw nothing.
    if (renderId < 0)
        return;
    GlHandler& handler = GlHandler::instance();
    if (!handler.usable())
        return;
    const ObjectInfo* info = objectInfo(renderId);
    if (!info || info->objects.empty())
        return;
    // init sets mDirty, so after a first init or a resize setData always uploads the shapes into
    // the new buffer.
    if (!mInitialised)
        init();
    if (mDirty)
        setData();

    FramebufferKeeper keeper;
    handler.activateShader(StandardShaderId::Mask);
    handler.activateViewPort();
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glBindVertexArray(mVertexArray);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_BLEND);
    // Additive blending with factors 1 and 1: each shape's output adds to the texel, which is how
    // overlapping shapes raise the count.
    glBlendFunc(GL_ONE, GL_ONE);
    glBlendEquation(GL_FUNC_ADD);
    MatrixActivate();

    GlHandler::clearError();
    // Each tesselated piece is drawn with its own primitive mode over its own range.
    for (const TesselatorObject& object : info->objects)
        glDrawArrays(object.mode, GLint(object.first), GLsizei(object.count));
    glBindVertexArray(0);
    QUARN_GL_CHECK("GlMask");
}

} // namespace OpenGL
} // namespace Quarn2D
