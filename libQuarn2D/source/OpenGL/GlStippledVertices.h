// SPDX-License-Identifier: GPL-3.0-or-later
// The vertices of a stippled line batch (positions, colours, stipple
// positions) and their GL objects, created and uploaded on the first draw.
#pragma once

#include "GlVertexBuffers.h"
#include "Foundation/GlmxVertex3.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Attribute locations 0 (position), 4 (colour) and 5 (stipple position).
// Adds need no context; prepare() and release() need the batch's context
// current, and so does destroying a store whose batch has drawn.
class GlStippledVertices
{
public:
    // An indexed store also uploads an element buffer, given to setData and prepare.
    explicit GlStippledVertices(bool indexed);
    GlStippledVertices(const GlStippledVertices&) = delete;
    GlStippledVertices& operator=(const GlStippledVertices&) = delete;

    void add(glm::vec3 position, float stipplePosition, glm::vec4 color);
    // One vertex a point; points without a stipple position get 1.
    void add(const std::vector<glmx::vertex3>& points);
    // The points' positions and stipple positions, all in color.
    void add(const std::vector<glmx::vertex3>& points, glm::vec4 color);
    void add(const std::vector<glm::vec4>& points, glm::vec4 color);
    void add(const std::vector<glm::vec3>& points, glm::vec4 color);
    void add(const std::vector<glm::vec2>& points, glm::vec4 color);
    // Drops the vertices; the GL objects stay for the next upload.
    void clear();
    // Something changed since the last upload (the batch's indices, say).
    void markDirty() { mDirty = true; }

    // Creates the GL objects when GL is usable.
    void init();
    // Uploads the vertices (and indices) once the GL objects exist.
    void setData(const std::vector<uint32_t>* indices = nullptr);
    // Deletes the GL objects.
    void release();
    // Before a draw: creates and uploads what is missing; false when GL is not usable.
    bool prepare(const std::vector<uint32_t>* indices = nullptr);
    void bind() const { mBuffers.bind(); }

    size_t size() const { return mPositions.size(); }
    const std::vector<glm::vec3>& positions() const { return mPositions; }
    const std::vector<glm::vec4>& colors() const { return mColors; }
    const std::vector<float>& stipplePositions() const { return mStipplePositions; }

private:
    GlVertexBuffers mBuffers;
    std::vector<glm::vec3> mPositions;
    std::vector<glm::vec4> mColors;
    std::vector<float> mStipplePositions;
    bool mInitialised = false;
    bool mDirty = false;
};

} // namespace OpenGL
} // namespace Quarn2D
