// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ThresholdValue.h"

#include <vector>

namespace Quarn2D {

// A step table, walked in the order the entries were added.
struct ActionThreshold
{
    // The entry before the first one whose threshold is above value; the
    // first entry when that is the first, the last when none is above, and
    // fallback for an empty table. The entries are not sorted.
    ThresholdValue getValueAt(double value, ThresholdValue fallback) const;

    // The range the editor shows; the lookup does not use it.
    double min = 0.0;
    double max = 1.0;
    std::vector<ThresholdValue> values{ThresholdValue()};
};

} // namespace Quarn2D
