// SPDX-License-Identifier: GPL-3.0-or-later
// One drawn range of a batch's index array.
#pragma once

#include <cstdint>

namespace Quarn2D {
namespace OpenGL {

// A sub-primitive (fan, strip, loop) of a render id: where its indices begin
// and how many of them one draw call takes.
struct GlIndexRange
{
    uint32_t offset = 0;
    uint32_t count = 0;
};

} // namespace OpenGL
} // namespace Quarn2D
