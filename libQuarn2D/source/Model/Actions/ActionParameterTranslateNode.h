// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

struct ActionParameterTranslateNode
{
    // 0 x, 1 y, 2 z.
    int32_t axis = 0;
    // 0 by the value, 1 to an absolute position.
    int32_t type = 0;
    // Index of the polygon point that moves.
    int32_t node = 0;
};

} // namespace Quarn2D
