// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlIndexArray.h"

#include "GlBatchCounts.h"

namespace Quarn2D {
namespace OpenGL {

// Trace: after append(4, true) the array is 0,1,2,3,restart with vertexCount 4. Then append(3,
// true) returns 5 and adds 4,5,6,restart.
uint32_t GlIndexArray::append(uint32_t n, bool restart)
{
    const uint32_t offset = size();
    for (uint32_t i = 0; i < n; ++i)
        mIndices.push_back(mVertexCount++);
    if (restart)
        mIndices.push_back(kRestartIndex);
    return offset;
}

void GlIndexArray::clear()
{
    mIndices.clear();
    mVertexCount = 0;
}

} // namespace OpenGL
} // namespace Quarn2D
