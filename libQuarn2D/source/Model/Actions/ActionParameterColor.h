// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ActionThreshold.h"
#include "Foundation/Color.h"

#include <cstdint>

namespace Quarn2D {

// Drives a fill colour or a line colour.
struct ActionParameterColor
{
    // 0 from the thresholds' colours, 1 gradient color1 to color2, 2 one component.
    int32_t type = 0;
    // Which colour of the object: 0 the first, 1 the second.
    int32_t id = 0;
    Color color1{255, 0, 0, 255};
    Color color2{255, 0, 0, 255};
    ActionThreshold thresholds;
    // 0 red, 1 green, 2 blue, 3 alpha, 4 red, green and blue together.
    int32_t component = 0;
};

} // namespace Quarn2D
