// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlTriangles.h"

#include "GlBatchCounts.h"
#include "GlBatchState.h"
#include "GlApi.h"
#include "GlHandler.h"
#include "MatrixStack.h"
#include "GlStateCache.h"

namespace Quarn2D {
namespace OpenGL {

GlTriangles::GlTriangles() = default;

GlTriangles::~GlTriangles()
{
    clear();
}

void GlTriangles::init()
{
    // Buffer creation and upload are delegated to mVertices; this class keeps only the id runs and
    // the uniform values.
    mVertices.init();
}

void GlTriangles::setData()
{
    mVertices.setData();
}

void GlTriangles::clear()
{
    // release frees the GL objects only; clearVertex is what drops the CPU data and the runs.
    mVertices.release();
}

void GlTriangles::clearVertex()
{
    mVertices.clear();
    mObjects.clear();
}

void GlTriangles::setColor(glm::vec4 color)
{
    // The flag chooses PrimitiveSingleColor in render, and no method here resets it.
    mColor = color;
    mSingleColor = true;
}

void GlTriangles::setStipple(unsigned short pattern)
{
    mLineStipple = packLineStipple(pattern);
}

void GlTriangles::setFillPattern(const FillPattern& pattern)
{
    mFillPattern.assign(pattern);
}

void GlTriangles::setMask(unsigned maskTexture, unsigned maskLevel)
{
    mMaskTexture = maskTexture;
    mMaskLevel = maskLevel;
}

void GlTriangles::fileRun(int id, size_t n)
{
    // The n vertices just added are assumed to sit at the end of mVertices, so this must be called
    // right after the add. For example, with 6 vertices stored and 3 added, size is 9 and the run
    // is extended by first 6, count 3.
    const uint32_t count = uint32_t(n);
    if (ObjectInfo* run = mObjects.file(id, "GlTriangles::fileRun"))
        run->extend(uint32_t(mVertices.size()) - count, count);
}

void GlTriangles::addOutline(int id, const std::vector<glmx::vertex3>& points)
{
    // Each overload drops inputs of fewer than 2 points before anything is added, so no empty run
    // is filed.
    if (points.size() < 2)
        return;
    mVertices.add(points);
    fileRun(id, points.size());
}

void GlTriangles::addOutline(int id, const std::vector<glmx::vertex3>& points, glm::vec4 color)
{
    if (points.size() < 2)
        return;
    mVertices.add(points, color);
    fileRun(id, points.size());
}

void GlTriangles::addOutline(int id, const std::vector<glm::vec4>& points, glm::vec4 color)
{
    if (points.size() < 2)
        return;
    mVertices.add(points, color);
    fileRun(id, points.size());
}

void GlTriangles::addOutline(int id, const std::vector<glm::vec3>& points, glm::vec4 color)
{
    if (points.size() < 2)
        return;
    mVertices.add(points, color);
    fileRun(id, points.size());
}

void GlTriangles::addOutline(int id, const std::vector<glm::vec2>& points, glm::vec4 color)
{
    if (points.size() < 2)
        return;
    mVertices.add(points, color);
    fileRun(id, points.size());
}

void GlTriangles::addOutline(int id, const std::vector<glm::vec2>& points)
{
    // The colour used is mColor as it stands at the time of the add.
    addOutline(id, points, mColor);
}

const GlTriangles::ObjectInfo* GlTriangles::objectInfo(int id) const
{
    return mObjects.find(id);
}

void GlTriangles::render(int id)
{
    const ObjectInfo* found = mObjects.touch(id);
    if (!found || found->count == 0)
        return;
    const ObjectInfo& run = *found;
    // Nothing is drawn when mVertices.prepare fails; it is called only for ids with a non-empty
    // run.
    if (!mVertices.prepare())
        return;
    GlHandler& handler = GlHandler::instance();

    // Every uniform below is sent on every draw because the programs are shared with other batches
    // that set them differently.
    GlStateCache::instance().useProgram(mSingleColor ? StandardShaderId::PrimitiveSingleColor
                                                     : StandardShaderId::Primitive);
    handler.setIntVar(GlUniform::LineStipple, mLineStipple);
    handler.setIntVar(GlUniform::TextureUse, 0);
    handler.setIntVar(GlUniform::FillUse, 0);
    handler.setFloatVar(GlUniform::Color1, mColor.r, mColor.g, mColor.b, mColor.a);
    handler.setFloatVar(GlUniform::BaseColor, 1.0f, 1.0f, 1.0f, 1.0f);
    handler.setIntVar(GlUniform::Gradient, 0);
    handler.setFloatVar(GlUniform::PositionOffset, mPositionOffset);
    sendMaskUniforms(mMaskLevel);
    // The zoom uniform comes from the stipple type, so stipple spacing follows the chosen mode.
    handler.setFloatVar(GlUniform::Zoom, stippleZoom(mStippleType));
    sendFillPattern(mFillPattern);

    handler.activateViewPort();
    mVertices.bind();
    // The mask texture is bound after the vertex array and before the blend state, all before the
    // draw.
    bindMaskTexture(mMaskTexture, mMaskLevel);
    setFilledBlendState();
    MatrixUse();

    GlHandler::clearError();
    // The draw is not indexed: the run's vertices are consecutive because fileRun always appends
    // at the end.
    glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
    QUARN_GL_CHECK("Outlines");
}

} // namespace OpenGL
} // namespace Quarn2D
