// SPDX-License-Identifier: GPL-3.0-or-later
// The render-id record of the batches that draw a list of index ranges per id.
#pragma once

#include "GlIndexRange.h"

#include <cstdint>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

// The sub-primitives of one render id in the order added, with the index
// range that they span together.
struct GlRangeList
{
    std::vector<GlIndexRange> objects;
    uint32_t first = 0;
    uint32_t total = 0;

    // The first range fixes where the id's span begins.
    void append(GlIndexRange range);
};

} // namespace OpenGL
} // namespace Quarn2D
