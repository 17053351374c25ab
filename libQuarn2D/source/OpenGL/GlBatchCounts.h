// SPDX-License-Identifier: GPL-3.0-or-later
// The counting rules that the batches' index arrays and draw calls share.
#pragma once

#include "GlIndexRange.h"

#include <cstdint>

namespace Quarn2D {
namespace OpenGL {

// Ends every fan, strip and loop in an index array; primitive restart with
// this index is on while the indexed batches draw.
constexpr uint32_t kRestartIndex = 0xFFFFFFFFu;

// The draw count of a sub-primitive of n vertices that takes its trailing
// restart index along: the restart index draws nothing, and counting it keeps
// the ranges of one id back to back.
constexpr uint32_t countWithRestart(uint32_t n)
{
    return n + 1;
}

// glDrawElements takes where a range starts as a byte offset into the
// element buffer, not as an index position.
inline const void* indexByteOffset(uint32_t position)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(position) * sizeof(uint32_t));
}

// The rim of a fan as a line strip: the fan's points without the centre, so
// it starts one index later and takes one index fewer (its restart index
// still ends it).
constexpr GlIndexRange fanRim(GlIndexRange fan)
{
    return {fan.offset + 1, fan.count - 1};
}

// A 16-bit line stipple in both halves of the 32-bit "lineStipple", so that
// the shaders' bit index (position mod 32) repeats the pattern every 16 units.
constexpr int packLineStipple(unsigned short pattern)
{
    return static_cast<int>(static_cast<uint32_t>(pattern) * 65537u);
}

} // namespace OpenGL
} // namespace Quarn2D
