// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

// Axis of a static scaling: 0 x (stretches horizontally), 1 y, 2 z.
struct TransformationParameterScale
{
    int32_t axis = 0;
};

} // namespace Quarn2D
