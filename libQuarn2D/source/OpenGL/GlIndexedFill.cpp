// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlIndexedFill.h"

#include "GlBatchCounts.h"
#include "GlBatchState.h"
#include "GlApi.h"
#include "GlHandler.h"
#include "GlStateCache.h"
#include "MatrixStack.h"

namespace Quarn2D {
namespace OpenGL {

// Three buffers whose widths match the arrays: vec3 positions, vec4 colours and vec2 uvs, at
// locations 0, 4 and 2.
GlIndexedFill::GlIndexedFill() : mBuffers({{0, 3}, {4, 4}, {2, 2}}, true)
{
}

GlIndexedFill::~GlIndexedFill()
{
    // Releases the GL buffers, so the context must be current if this batch has drawn.
    clear();
}

void GlIndexedFill::init()
{
    // An unusable handler leaves the batch uninitialised, and setData stays a no-op.
    if (!GlHandler::instance().usable())
        return;
    mBuffers.create();
    mInitialised = true;
}

void GlIndexedFill::setData()
{
    if (!mInitialised)
        return;
    mBuffers.upload({GlVertexBuffers::data(mPositions), GlVertexBuffers::data(mColors),
                     GlVertexBuffers::data(mTextureCoordinates)},
                    &mIndices.indices());
    // Cleared only after an upload, so edits made while uninitialised stay pending.
    mDirty = false;
}

void GlIndexedFill::clear()
{
    mBuffers.clear();
    mInitialised = false;
}

void GlIndexedFill::clearVertex()
{
    mPositions.clear();
    mColors.clear();
    mTextureCoordinates.clear();
    mIndices.clear();
    mObjects.clear();
    // The next beginDraw uploads again; until ids are filed anew, every draw returns null.
    mDirty = true;
}

void GlIndexedFill::addVertex(glm::vec3 position, glm::vec4 color, glm::vec2 uv)
{
    mPositions.push_back(position);
    mColors.push_back(color);
    mTextureCoordinates.push_back(uv);
}

void GlIndexedFill::fileFan(int id, uint32_t n)
{
    // offset is where this fan's first index sits in the batch's whole index array.
    const uint32_t offset = mIndices.append(n, true);
    mDirty = true;
    // An out-of-range id still appends its vertices and indices but files no range, so they are
    // never drawn.
    if (GlRangeList* info = mObjects.file(id, "GlIndexedFill::fileFan"))
        info->append({offset, countWithRestart(n)});
}

void GlIndexedFill::addFan(int id, const std::vector<glmx::vertex3>& points)
{
    // Returns before any vertex is added, keeping the vertex arrays in step with the index
    // numbering.
    if (points.size() < 3)
        return;
    for (const glmx::vertex3& p : points)
        addVertex({p.vertex.x, p.vertex.y, 0.0f}, p.color, p.uv);
    fileFan(id, uint32_t(points.size()));
}

void GlIndexedFill::addFan(int id, const std::vector<glm::vec4>& points, glm::vec4 color)
{
    if (points.size() < 3)
        return;
    // The w component is dropped, and the uv is zero.
    for (const glm::vec4& p : points)
        addVertex({p.x, p.y, p.z}, color, {0.0f, 0.0f});
    fileFan(id, uint32_t(points.size()));
}

void GlIndexedFill::addFan(int id, const std::vector<glm::vec2>& points, glm::vec4 color)
{
    if (points.size() < 3)
        return;
    for (const glm::vec2& p : points)
        addVertex({p.x, p.y, 0.0f}, color, {0.0f, 0.0f});
    fileFan(id, uint32_t(points.size()));
}

void GlIndexedFill::addFan(int id, const std::vector<glm::vec2>& points)
{
    // fill.color1 serves as the colour of fans added without one.
    addFan(id, points, fill.color1);
}

const GlRangeList* GlIndexedFill::objectInfo(int id) const
{
    return mObjects.find(id);
}

const GlRangeList* GlIndexedFill::beginDraw(int id)
{
    // touch files an empty record for an unknown id, whose total of 0 returns null before any GL
    // call.
    const GlRangeList* found = mObjects.touch(id);
    if (!found || found->total == 0)
        return nullptr;
    const GlRangeList& info = *found;
    GlHandler& handler = GlHandler::instance();
    // Tested before init, so an unusable handler makes no GL call.
    if (!handler.usable())
        return nullptr;
    if (!mInitialised)
        init();
    // Uploads once after any change, not once per drawn id.
    if (mDirty)
        setData();

    fill.beginDraw(singleColor, mBuffers, 0, glm::vec4(1.0f), 1.0f, false);
    return &info;
}

void GlIndexedFill::endDraw()
{
    fill.endDraw();
}

} // namespace OpenGL
} // namespace Quarn2D
