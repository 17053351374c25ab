// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <cmath>

namespace Quarn2D {

QString numberText(double value)
{
    // The 'g' format with precision 6 gives six significant digits, so 1234567 gives
    // "1.23457e+06".
    return QString("%1").arg(value, 0, 'g', 6);
}

int tenthsOnSlider(double value, int minimum, int maximum)
{
    const double tenths = value * 10.0;
    // Bounds are checked on the double before truncation. For example, 3.14 with range 0..100
    // gives 31, and 1e300 gives maximum.
    if (std::isnan(tenths) || tenths <= minimum)
        return minimum;
    if (tenths >= maximum)
        return maximum;
    return static_cast<int>(std::trunc(tenths));
}

} // namespace Quarn2D
