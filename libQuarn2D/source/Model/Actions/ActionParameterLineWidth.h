// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ActionThreshold.h"

#include <cstdint>

namespace Quarn2D {

struct ActionParameterLineWidth
{
    // 0 from the thresholds' values, 1 the value itself.
    int32_t type = 0;
    ActionThreshold thresholds;
};

} // namespace Quarn2D
