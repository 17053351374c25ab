// SPDX-License-Identifier: GPL-3.0-or-later
// Axis-aligned rectangles per render id, each a four-vertex triangle strip.
#pragma once

#include "GlIdTable.h"
#include "GlIndexArray.h"
#include "GlRun.h"
#include "GlVertexBuffers.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Quarn2D {
namespace OpenGL {

// An id is a run of indices drawn in one call. Adds need no context; the
// first render creates the GL objects, and that context must be current when
// a batch that has drawn is destroyed.
class GlTriangleStrips
{
public:
    using ObjectInfo = GlRun;

    GlTriangleStrips();
    ~GlTriangleStrips();
    GlTriangleStrips(const GlTriangleStrips&) = delete;
    GlTriangleStrips& operator=(const GlTriangleStrips&) = delete;

    void init();
    void setData();
    void clear();
    void clearVertex();

    // The colour of addRectangle without one; drawing stays per vertex.
    void setColor(glm::vec4 color) { mColor = color; }

    // (x, y) is the lower left corner for positive sizes.
    void addRectangle(int id, double x, double y, double width, double height, const glm::vec4& color);
    void addRectangle(int id, double x, double y, double width, double height);

    void render(int id);

    // The id's index run, null while it has none.
    const ObjectInfo* objectInfo(int id) const;
    const std::vector<uint32_t>& indices() const { return mIndices.indices(); }

private:
    glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
    GlIdTable<ObjectInfo> mObjects;
    GlVertexBuffers mBuffers;
    std::vector<glm::vec3> mPositions;
    std::vector<glm::vec4> mColors;
    GlIndexArray mIndices;
    bool mInitialised = false;
    bool mDirty = false;
};

} // namespace OpenGL
} // namespace Quarn2D
