// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlTriangles.h"

#include "GlBatchCounts.h"
#include "GlBatchState.h"
#include "GlHandler.h"
#include "MatrixStack.h"

namespace Quarn2D {
namespace OpenGL {

GlTriangles::GlTriangles() : mBuffers({{0, 3}, {4, 4}, {5, 1}}, false)
{
}

GlTriangles::~GlTriangles()
{
    clear();
}

void GlTriangles::init()
{
    if (!GlHandler::instance().usable())
        return;
    mBuffers.create();
    mInitialised = true;
}

void GlTriangles::setData()
{
    if (!mInitialised)
        return;
    mBuffers.upload({GlVertexBuffers::data(mPositions), GlVertexBuffers::data(mColors),
                     GlVertexBuffers::data(mStipplePositions)});
    mDirty = false;
}

void GlTriangles::clear()
{
    mBuffers.clear();
    mInitialised = false;
}

void GlTriangles::clearVertex()
{
    mPositions.clear();
    mColors.clear();
    mStipplePositions.clear();
    mObjects.clear();
    mDirty = true;
}

void GlTriangles::setColor(glm::vec4 color)
{
    mColor = color;
    mSingleColor = true;
}

void GlTriangles::setStipple(unsigned short pattern)
{
    mLineStipple = packLineStipple(pattern);
}

void GlTriangles::setFillPattern(const FillPattern& pattern)
{
    mFillPattern = GlFillPattern::fromFillPattern(pattern);
}

void GlTriangles::setMask(unsigned maskTexture, unsigned maskLevel)
{
    mMaskTexture = maskTexture;
    mMaskLevel = maskLevel;
}

void GlTriangles::addVertex(glm::vec3 position, float stipplePosition, glm::vec4 color)
{
    mPositions.push_back(position);
    mStipplePositions.push_back(stipplePosition);
    mColors.push_back(color);
}

void GlTriangles::fileRun(int id, size_t n)
{
    const uint32_t count = uint32_t(n);
    mObjects[id].extend(uint32_t(mPositions.size()) - count, count);
    mDirty = true;
}

void GlTriangles::addOutline(int id, const std::vector<glmx::vertex3>& points)
{
    if (points.size() < 2)
        return;
    for (const glmx::vertex3& p : points)
        addVertex({p.vertex.x, p.vertex.y, 0.0f}, p.position, p.color);
    fileRun(id, points.size());
}

void GlTriangles::addOutline(int id, const std::vector<glm::vec4>& points, glm::vec4 color)
{
    if (points.size() < 2)
        return;
    for (const glm::vec4& p : points)
        addVertex({p.x, p.y, p.z}, p.w, color);
    fileRun(id, points.size());
}

void GlTriangles::addOutline(int id, const std::vector<glm::vec3>& points, glm::vec4 color)
{
    if (points.size() < 2)
        return;
    for (const glm::vec3& p : points)
        addVertex(p, 1.0f, color);
    fileRun(id, points.size());
}

void GlTriangles::addOutline(int id, const std::vector<glm::vec2>& points, glm::vec4 color)
{
    if (points.size() < 2)
        return;
    for (const glm::vec2& p : points)
        addVertex({p.x, p.y, 0.0f}, 1.0f, color);
    fileRun(id, points.size());
}

void GlTriangles::addOutline(int id, const std::vector<glm::vec2>& points)
{
    addOutline(id, points, mColor);
}

const GlTriangles::ObjectInfo* GlTriangles::objectInfo(int id) const
{
    const auto it = mObjects.find(id);
    return it == mObjects.end() ? nullptr : &it->second;
}

void GlTriangles::render(int id)
{
    if (id < 0)
        return;
    const ObjectInfo& run = mObjects[id];
    if (run.count == 0)
        return;
    GlHandler& handler = GlHandler::instance();
    if (!handler.usable())
        return;
    if (!mInitialised)
        init();
    if (mDirty)
        setData();

    handler.activateShader(mSingleColor ? StandardShaderId::PrimitiveSingleColor : StandardShaderId::Primitive);
    handler.setIntVar("lineStipple", mLineStipple);
    handler.setIntVar("textureUse", 0);
    handler.setIntVar("fillUse", 0);
    handler.setFloatVar("color1", mColor.r, mColor.g, mColor.b, mColor.a);
    handler.setFloatVar("baseColor", 1.0f, 1.0f, 1.0f, 1.0f);
    handler.setIntVar("gradient", 0);
    handler.setFloatVar("positionOffset", mPositionOffset);
    sendMaskUniforms(mMaskLevel);
    handler.setFloatVar("zoom", stippleZoom(mStippleType));
    sendFillPattern(mFillPattern);

    handler.activateViewPort();
    mBuffers.bind();
    bindMaskTexture(mMaskTexture, mMaskLevel);
    setFilledBlendState();
    MatrixActivate();

    GlHandler::clearError();
    glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
    QUARN_GL_CHECK("Outlines");
}

} // namespace OpenGL
} // namespace Quarn2D
