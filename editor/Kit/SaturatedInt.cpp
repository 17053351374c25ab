// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaturatedInt.h"

#include <climits>
#include <cmath>

namespace Quarn2D {

int saturatedInt(double value)
{
    // NaN fails every comparison, so it would otherwise reach the cast.
    if (std::isnan(value))
        return 0;
    // Positive infinity also lands here, as does 3e9.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace Quarn2D
