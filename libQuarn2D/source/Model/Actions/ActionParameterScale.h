// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

struct ActionParameterScale
{
    // The scaling centre.
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    // 0 x, 1 y, 2 z, 3 x and y together.
    int32_t axis = 0;
};

} // namespace Quarn2D
