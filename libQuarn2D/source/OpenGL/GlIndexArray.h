// SPDX-License-Identifier: GPL-3.0-or-later
// The index array of an indexed batch with its running vertex count.
#pragma once

#include <cstdint>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Vertex numbers count over the whole batch, so sub-primitives of every id
// share one vertex array and one element buffer.
class GlIndexArray
{
public:
    // Numbers the next n vertices with the running count and appends them,
    // then the restart index when asked. Returns the index position of the
    // first appended number.
    uint32_t append(uint32_t n, bool restart);
    void clear();

    const std::vector<uint32_t>& indices() const { return mIndices; }
    uint32_t size() const { return static_cast<uint32_t>(mIndices.size()); }
    uint32_t vertexCount() const { return mVertexCount; }

private:
    std::vector<uint32_t> mIndices;
    uint32_t mVertexCount = 0;
};

} // namespace OpenGL
} // namespace Quarn2D
