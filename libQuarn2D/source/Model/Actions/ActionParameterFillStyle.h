// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ActionThreshold.h"

namespace Quarn2D {

// The thresholds' values are fill-pattern ids.
struct ActionParameterFillStyle
{
    ActionThreshold thresholds;
};

} // namespace Quarn2D
