// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ActionThreshold.h"

namespace Quarn2D {

// The thresholds' values are stroke ids.
struct ActionParameterLineStyle
{
    ActionThreshold thresholds;
};

} // namespace Quarn2D
