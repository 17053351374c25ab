// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlPoints.h"

#include "GlApi.h"
#include "GlHandler.h"
#include "MatrixStack.h"
#include "GlStateCache.h"

namespace Quarn2D {
namespace OpenGL {

// Attribute locations 0, 4 and 6 with 3, 4 and 1 floats; setData uploads positions, colours and
// sizes in that order.
GlPoints::GlPoints() : mBuffers({{0, 3}, {4, 4}, {6, 1}}, false)
{
}

GlPoints::~GlPoints()
{
    clear();
}

void GlPoints::init()
{
    // Without usable GL nothing is created and mInitialised stays false, so setData uploads
    // nothing.
    if (!GlHandler::instance().usable())
        return;
    mBuffers.create();
    mInitialised = true;
}

void GlPoints::setData()
{
    // mDirty stays set, so the data goes up after the next successful init.
    if (!mInitialised)
        return;
    mBuffers.upload(
        {GlVertexBuffers::data(mPositions), GlVertexBuffers::data(mColors), GlVertexBuffers::data(mSizes)});
    mDirty = false;
}

void GlPoints::clear()
{
    mBuffers.clear();
    mInitialised = false;
}

void GlPoints::clearVertex()
{
    mPositions.clear();
    mColors.clear();
    mSizes.clear();
    mDirty = true;
}

void GlPoints::addPoint(glmx::vertex3 vertex)
{
    mPositions.push_back(vertex.vertex);
    mColors.push_back(vertex.color);
    mSizes.push_back(vertex.size);
    mDirty = true;
}

void GlPoints::render()
{
    // An empty batch returns before any GL object is created.
    if (mPositions.empty())
        return;
    GlHandler& handler = GlHandler::instance();
    if (!handler.usable())
        return;
    if (!mInitialised)
        init();
    if (mDirty)
        setData();

    GlStateCache::instance().useProgram(StandardShaderId::Point);
    handler.activateViewPort();
    mBuffers.bind();
    // Each point's size attribute sets its size.
    glEnable(GL_PROGRAM_POINT_SIZE);
    MatrixUse();

    GlHandler::clearError();
    // addPoint grows the three lists together, so the position count is the count of every
    // attribute.
    glDrawArrays(GL_POINTS, 0, GLsizei(mPositions.size()));
    QUARN_GL_CHECK("Points");
}

} // namespace OpenGL
} // namespace Quarn2D
