// SPDX-License-Identifier: GPL-3.0-or-later
// The render-id record of the batches that draw one run per id.
#pragma once

#include <cstdint>

namespace Quarn2D {
namespace OpenGL {

// Consecutive vertices (or indices) of one render id.
struct GlRun
{
    uint32_t first = 0;
    uint32_t count = 0;

    // Files n more elements, the first of them at start. The first add fixes
    // where the run begins, so all of an id's geometry has to be added before
    // the next id's.
    void extend(uint32_t start, uint32_t n);
};

} // namespace OpenGL
} // namespace Quarn2D
