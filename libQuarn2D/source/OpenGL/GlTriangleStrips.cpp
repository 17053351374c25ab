// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlTriangleStrips.h"

#include "GlBatchCounts.h"
#include "GlBatchState.h"
#include "GlApi.h"
#include "GlHandler.h"
#include "MatrixStack.h"
#include "GlStateCache.h"

namespace Quarn2D {
namespace OpenGL {

// Position goes at location 0 with 3 floats and colour at location 4 with 4 floats, and the batch
// is indexed; setData must pass its arrays in this same order.
GlTriangleStrips::GlTriangleStrips() : mBuffers({{0, 3}, {4, 4}}, true)
{
}

GlTriangleStrips::~GlTriangleStrips()
{
    // Once render has created GL objects, destruction deletes them, which needs their context
    // current.
    clear();
}

void GlTriangleStrips::init()
{
    // Without a usable handler mInitialised stays false, so the next render tries again.
    if (!GlHandler::instance().usable())
        return;
    mBuffers.create();
    mInitialised = true;
}

void GlTriangleStrips::setData()
{
    // Before init there are no buffers, so mDirty stays set and the first render uploads after
    // creating them.
    if (!mInitialised)
        return;
    mBuffers.upload({GlVertexBuffers::data(mPositions), GlVertexBuffers::data(mColors)}, &mIndices.indices());
    mDirty = false;
}

void GlTriangleStrips::clear()
{
    // Only the GL objects go; the CPU vertices, indices and id runs are kept.
    mBuffers.clear();
    mInitialised = false;
}

void GlTriangleStrips::clearVertex()
{
    // All four containers are emptied together, so no run keeps pointing at removed indices.
    mPositions.clear();
    mColors.clear();
    mIndices.clear();
    mObjects.clear();
    mDirty = true;
}

void GlTriangleStrips::addRectangle(int id, double x, double y, double width, double height, const glm::vec4& color)
{
    // The corners go in zig-zag order, so a 4-vertex strip makes two triangles. For example, (1,
    // 1) with width 2 and height 3 gives (1,1), (1,4), (3,1), (3,4).
    const float x0 = float(x), y0 = float(y);
    const float x1 = float(x + width), y1 = float(y + height);
    for (const glm::vec3& p : {glm::vec3(x0, y0, 0.0f), glm::vec3(x0, y1, 0.0f), glm::vec3(x1, y0, 0.0f),
                               glm::vec3(x1, y1, 0.0f)}) {
        mPositions.push_back(p);
        mColors.push_back(color);
    }
    // The run grows by countWithRestart(4) instead of 4, matching the restart-flagged append, so
    // one draw per id spans all its rectangles while primitive restart is on.
    const uint32_t offset = mIndices.append(4, true);
    mDirty = true;
    // When file yields no record, the vertices and indices are still stored but no run draws them.
    if (ObjectInfo* run = mObjects.file(id, "GlTriangleStrips::addRectangle"))
        run->extend(offset, countWithRestart(4));
}

void GlTriangleStrips::addRectangle(int id, double x, double y, double width, double height)
{
    // The colour used is whatever setColor last stored at the time of the add.
    addRectangle(id, x, y, width, height, mColor);
}

const GlTriangleStrips::ObjectInfo* GlTriangleStrips::objectInfo(int id) const
{
    return mObjects.find(id);
}

void GlTriangleStrips::render(int id)
{
    const ObjectInfo* found = mObjects.touch(id);
    if (!found || found->count == 0)
        return;
    const ObjectInfo& run = *found;
    GlHandler& handler = GlHandler::instance();
    // The GL objects are created and uploaded lazily, here at the first render of an id with a
    // run.
    if (!handler.usable())
        return;
    if (!mInitialised)
        init();
    if (mDirty)
        setData();

    GlStateCache& state = GlStateCache::instance();
    // The Primitive program is shared, so base colour, zoom and offset are reset to neutral
    // values, and every stipple, fill, texture, mask and gradient switch is turned off on each
    // draw.
    state.useProgram(StandardShaderId::Primitive);
    handler.activateViewPort();
    handler.setFloatVar(GlUniform::BaseColor, 1.0f, 1.0f, 1.0f, 1.0f);
    handler.setFloatVar(GlUniform::Zoom, 1.0f);
    handler.setFloatVar(GlUniform::PositionOffset, 0.0f);
    for (GlUniform off : {GlUniform::LineStipple, GlUniform::StippleUse, GlUniform::FillUse, GlUniform::TextureUse,
                          GlUniform::MaskLevel, GlUniform::Gradient})
        handler.setIntVar(off, 0);

    setFilledBlendState();
    // Primitive restart must be on before the single draw of the whole run.
    state.primitiveRestart();
    mBuffers.bind();
    MatrixUse();

    GlHandler::clearError();
    glDrawElements(GL_TRIANGLE_STRIP, GLsizei(run.count), GL_UNSIGNED_INT, indexByteOffset(run.first));
    // Restart is turned off again unless the state cache reports skipping.
    if (!state.skipping())
        glDisable(GL_PRIMITIVE_RESTART);
    QUARN_GL_CHECK("Rectangles");
}

} // namespace OpenGL
} // namespace Quarn2D
