// SPDX-License-Identifier: GPL-3.0-or-later
// The arrays, render-id table and draw preparation that GlTriangleFans and
// GlTriangle share; they differ only in their draw calls.
#pragma once

#include "GlIdTable.h"
#include "GlFillState.h"
#include "GlIndexArray.h"
#include "GlRangeList.h"
#include "GlVertexBuffers.h"
#include "Foundation/GlmxVertex3.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Positions, colours and texture coordinates (locations 0, 4, 2) with an
// index array. GL objects appear at the first draw, which needs the context
// that must be current when a holder that has drawn is destroyed.
class GlIndexedFill
{
public:
    GlIndexedFill();
    ~GlIndexedFill();
    GlIndexedFill(const GlIndexedFill&) = delete;
    GlIndexedFill& operator=(const GlIndexedFill&) = delete;

    void init();
    void setData();
    void clear();
    void clearVertex();

    // One sub-primitive per call, followed by the restart index; fewer than
    // 3 points add nothing. The first point of a fan is its centre.
    void addFan(int id, const std::vector<glmx::vertex3>& points);
    void addFan(int id, const std::vector<glm::vec4>& points, glm::vec4 color);
    void addFan(int id, const std::vector<glm::vec2>& points, glm::vec4 color);
    void addFan(int id, const std::vector<glm::vec2>& points);

    // Everything before the draw calls: objects, upload, program, uniforms,
    // textures and GL state. Null (and no GL call) when the id has nothing
    // to draw.
    const GlRangeList* beginDraw(int id);
    // Unbinds the texture and the vertex array object, ends primitive restart.
    void endDraw();

    const GlRangeList* objectInfo(int id) const;
    // Calls f with each id of the table in its iteration order.
    template <typename F>
    void forEachId(F f) const
    {
        mObjects.forEachId(f);
    }
    const std::vector<glm::vec3>& positions() const { return mPositions; }
    const std::vector<uint32_t>& indices() const { return mIndices.indices(); }

    GlFillState fill;
    bool singleColor = false;
    bool antiAlias = false;

private:
    void addVertex(glm::vec3 position, glm::vec4 color, glm::vec2 uv);
    void fileFan(int id, uint32_t n);

    GlVertexBuffers mBuffers;
    std::vector<glm::vec3> mPositions;
    std::vector<glm::vec4> mColors;
    std::vector<glm::vec2> mTextureCoordinates;
    GlIndexArray mIndices;
    GlIdTable<GlRangeList> mObjects;
    bool mInitialised = false;
    bool mDirty = false;
};

} // namespace OpenGL
} // namespace Quarn2D
