// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlStippledVertices.h"

#include "GlApi.h"
#include "GlHandler.h"

namespace Quarn2D {
namespace OpenGL {

// Attributes 0, 4 and 5 take 3, 4 and 1 components, in the order setData uploads positions,
// colours and stipple positions.
GlStippledVertices::GlStippledVertices(bool indexed) : mBuffers({{0, 3}, {4, 4}, {5, 1}}, indexed)
{
}

void GlStippledVertices::add(glm::vec3 position, float stipplePosition, glm::vec4 color)
{
    // The three arrays grow together, so entry i of each describes vertex i.
    mPositions.push_back(position);
    mStipplePositions.push_back(stipplePosition);
    mColors.push_back(color);
    mDirty = true;
}

void GlStippledVertices::add(const std::vector<glmx::vertex3>& points)
{
    // Positions get z 0; each point keeps its own colour.
    for (const glmx::vertex3& p : points)
        add({p.vertex.x, p.vertex.y, 0.0f}, p.position, p.color);
}

void GlStippledVertices::add(const std::vector<glmx::vertex3>& points, glm::vec4 color)
{
    for (const glmx::vertex3& p : points)
        add({p.vertex.x, p.vertex.y, 0.0f}, p.position, color);
}

void GlStippledVertices::add(const std::vector<glm::vec4>& points, glm::vec4 color)
{
    // The w component becomes the stipple position; z is kept.
    for (const glm::vec4& p : points)
        add({p.x, p.y, p.z}, p.w, color);
}

void GlStippledVertices::add(const std::vector<glm::vec3>& points, glm::vec4 color)
{
    for (const glm::vec3& p : points)
        add(p, 1.0f, color);
}

void GlStippledVertices::add(const std::vector<glm::vec2>& points, glm::vec4 color)
{
    for (const glm::vec2& p : points)
        add({p.x, p.y, 0.0f}, 1.0f, color);
}

void GlStippledVertices::clear()
{
    mPositions.clear();
    mColors.clear();
    mStipplePositions.clear();
    // Marked dirty so the next prepare uploads the emptied arrays.
    mDirty = true;
}

void GlStippledVertices::init()
{
    if (!GlHandler::instance().usable())
        return;
    mBuffers.create();
    mInitialised = true;
}

void GlStippledVertices::setData(const std::vector<uint32_t>* indices)
{
    // Before init there are no buffers; mDirty stays set so a later prepare uploads.
    if (!mInitialised)
        return;
    mBuffers.upload({GlVertexBuffers::data(mPositions), GlVertexBuffers::data(mColors),
                     GlVertexBuffers::data(mStipplePositions)},
                    indices);
    mDirty = false;
}

void GlStippledVertices::release()
{
    // mInitialised goes false so the next prepare creates the objects again; the vertices stay.
    mBuffers.clear();
    mInitialised = false;
}

bool GlStippledVertices::prepare(const std::vector<uint32_t>* indices)
{
    if (!GlHandler::instance().usable())
        return false;
    // Creation comes first, since setData uploads nothing until the objects exist.
    if (!mInitialised)
        init();
    if (mDirty)
        setData(indices);
    return true;
}

} // namespace OpenGL
} // namespace Quarn2D
