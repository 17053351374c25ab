// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlLines.h"

#include "GlBatchCounts.h"
#include "GlBatchState.h"
#include "GlApi.h"
#include "GlHandler.h"
#include "MatrixStack.h"
#include "GlStateCache.h"

#include <glm/geometric.hpp>

namespace Quarn2D {
namespace OpenGL {

GlLines::GlLines() = default;

GlLines::~GlLines()
{
    // Releases the vertex store through clear(); the header requires the drawing context to be
    // current here once a batch has drawn.
    clear();
}

void GlLines::init()
{
    mVertices.init();
}

void GlLines::setData()
{
    mVertices.setData();
}

void GlLines::clear()
{
    mVertices.release();
}

void GlLines::clearVertex()
{
    mVertices.clear();
    // Runs hold vertex indices, so both are emptied together; clearing only the vertices would
    // leave runs pointing past the end.
    mObjects.clear();
}

void GlLines::setColor(glm::vec4 color)
{
    mColor = color;
    // Nothing in this class resets the flag, so every later render uses the single-colour program.
    mSingleColor = true;
}

void GlLines::setStipple(unsigned short pattern)
{
    mLineStipple = packLineStipple(pattern);
}

void GlLines::setMask(unsigned maskTexture, unsigned maskLevel)
{
    mMaskTexture = maskTexture;
    mMaskLevel = maskLevel;
}

void GlLines::append(int id, glm::vec3 position, glm::vec4 color, float stipplePosition)
{
    // The run is extended before the add, so the vertex's index is the current size: with 4
    // vertices stored, index 4 and count 1 are filed. A refused id still gets the vertex, under no
    // run.
    if (ObjectInfo* run = mObjects.file(id, "GlLines::append"))
        run->extend(uint32_t(mVertices.size()), 1);
    mVertices.add(position, stipplePosition, color);
}

void GlLines::addLine(glmx::vertex3 a, glmx::vertex3 b)
{
    append(0, a.vertex, a.color, 0.0f);
    // The stipple position at b is the segment length, e.g. a at (0,0,0) and b at (3,4,0) give 5.
    append(0, b.vertex, b.color, glm::distance(a.vertex, b.vertex));
}

void GlLines::addVertex(int id, glmx::vertex3 vertex)
{
    // z is set to 0, and the vertex's position float becomes its stipple position.
    append(id, {vertex.vertex.x, vertex.vertex.y, 0.0f}, vertex.color, vertex.position);
}

bool GlLines::fileVertices(int id, size_t n)
{
    if (n == 0)
        return false;
    ObjectInfo* run = mObjects.file(id, "GlLines::addVertices");
    if (!run)
        return false;
    // As in append, the size before the add is the index of the first new vertex.
    run->extend(uint32_t(mVertices.size()), uint32_t(n));
    return true;
}

void GlLines::addVertices(int id, const std::vector<glmx::vertex3>& vertices)
{
    // Unlike append, a refused id or an empty list adds no vertices at all.
    if (fileVertices(id, vertices.size()))
        mVertices.add(vertices);
}

void GlLines::addVertices(int id, const std::vector<glmx::vertex3>& vertices, glm::vec4 color)
{
    if (fileVertices(id, vertices.size()))
        mVertices.add(vertices, color);
}

const GlLines::ObjectInfo* GlLines::objectInfo(int id) const
{
    return mObjects.find(id);
}

void GlLines::render(int id)
{
    // GL_LINES needs two vertices for one segment.
    if (mVertices.size() < 2)
        return;
    const ObjectInfo* found = mObjects.touch(id);
    if (!found || found->count == 0 || !mVertices.prepare())
        return;
    const ObjectInfo& run = *found;
    GlHandler& handler = GlHandler::instance();

    // The program is chosen before the uniforms are sent, so they go to the program this draw
    // uses.
    GlStateCache::instance().useProgram(mSingleColor ? StandardShaderId::LineSingleColor : StandardShaderId::Line);
    sendLineUniforms(mLineStipple, mColor, mPositionOffset, mMaskLevel, stippleZoom(mStippleType));

    handler.activateViewPort();
    mVertices.bind();
    bindMaskTexture(mMaskTexture, mMaskLevel);
    setBlendState();
    MatrixUse();

    GlHandler::clearError();
    // Vertices from run.first are taken in pairs; with an odd count GL_LINES leaves the last one
    // undrawn.
    glDrawArrays(GL_LINES, GLint(run.first), GLsizei(run.count));
    QUARN_GL_CHECK("Lines");
}

} // namespace OpenGL
} // namespace Quarn2D
