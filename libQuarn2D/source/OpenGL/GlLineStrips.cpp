// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlLineStrips.h"

#include "GlBatchCounts.h"
#include "GlBatchState.h"
#include "GlApi.h"
#include "GlHandler.h"
#include "MatrixStack.h"
#include "GlStateCache.h"

namespace Quarn2D {
namespace OpenGL {

GlLineStrips::GlLineStrips() = default;

GlLineStrips::~GlLineStrips()
{
    clear();
}

void GlLineStrips::init()
{
    mVertices.init();
}

void GlLineStrips::setData()
{
    mVertices.setData(&mIndices.indices());
}

void GlLineStrips::clear()
{
    // Frees the GL objects; the context must be current if the batch has drawn.
    mVertices.release();
}

void GlLineStrips::clearVertex()
{
    // Colour, stipple and mask settings are kept for the next frame's strips.
    mVertices.clear();
    mIndices.clear();
    mObjects.clear();
}

void GlLineStrips::setColor(glm::vec4 color)
{
    mColor = color;
    // Nothing shown resets this flag, so render picks the single-colour program from now on.
    mSingleColor = true;
}

void GlLineStrips::setStipple(unsigned short pattern)
{
    mLineStipple = packLineStipple(pattern);
}

void GlLineStrips::setMask(unsigned maskTexture, unsigned maskLevel)
{
    mMaskTexture = maskTexture;
    mMaskLevel = maskLevel;
}

void GlLineStrips::fileStrip(int id, size_t n)
{
    const uint32_t count = uint32_t(n);
    const uint32_t offset = mIndices.append(count, true);
    // The next prepare uploads the changed arrays.
    mVertices.markDirty();
    // An out-of-range id keeps its appended vertices and indices but gets no range, so they are
    // never drawn.
    if (ObjectInfo* info = mObjects.file(id, "GlLineStrips::fileStrip"))
        info->objects.push_back({offset, countWithRestart(count)});
}

void GlLineStrips::addLineLoop(int id, const std::vector<glmx::vertex3>& points)
{
    // Returns before adding vertices, so the indices stay in step with the vertex array.
    if (points.size() < 2)
        return;
    mVertices.add(points);
    fileStrip(id, points.size());
}

void GlLineStrips::addLineLoop(int id, const std::vector<glm::vec4>& points, const glm::vec4& color)
{
    if (points.size() < 2)
        return;
    mVertices.add(points, color);
    fileStrip(id, points.size());
}

void GlLineStrips::addLineLoop(int id, const std::vector<glm::vec3>& points, const glm::vec4& color)
{
    if (points.size() < 2)
        return;
    mVertices.add(points, color);
    fileStrip(id, points.size());
}

void GlLineStrips::addLineLoop(int id, const std::vector<glm::vec2>& points, const glm::vec4& color)
{
    if (points.size() < 2)
        return;
    mVertices.add(points, color);
    fileStrip(id, points.size());
}

void GlLineStrips::addLineLoop(int id, const std::vector<glm::vec4>& points)
{
    // mColor is white until setColor changes it.
    addLineLoop(id, points, mColor);
}

void GlLineStrips::addLineLoop(int id, const std::vector<glm::vec3>& points)
{
    addLineLoop(id, points, mColor);
}

void GlLineStrips::addLineLoop(int id, const std::vector<glm::vec2>& points)
{
    addLineLoop(id, points, mColor);
}

const GlLineStrips::ObjectInfo* GlLineStrips::objectInfo(int id) const
{
    return mObjects.find(id);
}

void GlLineStrips::render(int id)
{
    // Any filed strip has at least 2 points, so an index array shorter than 2 means nothing was
    // added.
    if (mIndices.size() < 2)
        return;
    // touch files an unknown id with an empty list, which returns here.
    const ObjectInfo* found = mObjects.touch(id);
    if (!found || found->objects.empty())
        return;
    const ObjectInfo& info = *found;
    // Nothing is drawn when the vertex data cannot be prepared.
    if (!mVertices.prepare(&mIndices.indices()))
        return;
    GlHandler& handler = GlHandler::instance();
    GlStateCache& state = GlStateCache::instance();

    state.useProgram(mSingleColor ? StandardShaderId::LineSingleColor : StandardShaderId::Line);
    // Offset 0: strips must not inherit the moving phase that the selection
    // frame leaves in the line programs.
    sendLineUniforms(mLineStipple, mColor, 0.0f, mMaskLevel, stippleZoom(mStippleType));

    // Runs after the program switch so the viewport reaches the line program.
    handler.activateViewPort();
    mVertices.bind();
    bindMaskTexture(mMaskTexture, mMaskLevel);
    setBlendState();
    state.primitiveRestart();
    MatrixUse();

    // Drains older errors so the check after the loop reports only these draws.
    GlHandler::clearError();
    for (const Object& strip : info.objects) {
        // One draw per strip, starting at its byte offset in the shared element buffer.
        if (strip.count != 0)
            glDrawElements(GL_LINE_STRIP, GLsizei(strip.count), GL_UNSIGNED_INT, indexByteOffset(strip.offset));
    }
    QUARN_GL_CHECK("LineLoops");
}

void GlLineStrips::render()
{
    // Ids in ascending order. Each render(id) sets the program, uniforms and state again, and
    // touch files no new ids because each id is already present.
    mObjects.forEachId([this](int id) { render(id); });
}

} // namespace OpenGL
} // namespace Quarn2D
