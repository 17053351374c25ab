// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActionThreshold.h"

namespace Quarn2D {

ThresholdValue ActionThreshold::getValueAt(double value, ThresholdValue fallback) const
{
    if (values.empty())
        return fallback;
    for (size_t i = 0; i < values.size(); ++i) {
        // Written as "not at or above" so that a NaN value stops at the first entry.
        if (!(value >= values[i].threshold))
            return values[i == 0 ? 0 : i - 1];
    }
    return values.back();
}

} // namespace Quarn2D
