// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThresholdMath.h"

#include "Model/Actions/ActionThreshold.h"

#include <climits>
#include <cmath>

namespace Quarn2D {

bool thresholdRangeDrawable(const ActionThreshold& table)
{
    const double range = table.max - table.min;
    // An infinite or NaN difference fails isfinite, so min -inf or max NaN both give false.
    return std::isfinite(range) && range > 0.0;
}

int clampedPixel(double value, int low, int high)
{
    if (std::isnan(value) || value <= low)
        return low;
    if (value >= high)
        return high;
    return static_cast<int>(value);
}

double thresholdValueAt(const ActionThreshold& table, int p, int h)
{
    // A bar with no height would divide by zero, so it maps every pixel to min.
    if (h <= 0)
        return table.min;
    // The product is a double before the division, so no integer division happens. With min 0, max
    // 100, p 25 and h 100 the result is 25.
    return table.min + (table.max - table.min) * p / h;
}

} // namespace Quarn2D
