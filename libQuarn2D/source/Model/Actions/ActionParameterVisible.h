// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ActionThreshold.h"

#include <cstdint>

namespace Quarn2D {

struct ActionParameterVisible
{
    // 0 from the thresholds' visible flags, 1 visible when the value equals value.
    int32_t type = 1;
    int32_t value = 1;
    ActionThreshold thresholds;
};

} // namespace Quarn2D
