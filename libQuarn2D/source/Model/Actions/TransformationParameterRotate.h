// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

// Axis of a static rotation: 0 x, 1 y, 2 z (a turn in the drawing plane).
struct TransformationParameterRotate
{
    int32_t axis = 2;
};

} // namespace Quarn2D
