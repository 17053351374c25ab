// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel arithmetic of the threshold editor. Tables come from view files and
// typed text, so every value may be huge, infinite or NaN; these functions
// never hand such a value to an integer conversion.
#pragma once

#include "Kit/SaturatedInt.h"

namespace Quarn2D {

struct ActionThreshold;

// True when max - min is a positive finite number, the only case in which
// entries can be laid out in proportion.
bool thresholdRangeDrawable(const ActionThreshold& table);

// value truncated toward zero and held within low..high; NaN gives low.
int clampedPixel(double value, int low, int high);

// The value at p pixels above the bottom edge of a bar of height h that
// spans min..max.
double thresholdValueAt(const ActionThreshold& table, int p, int h);

} // namespace Quarn2D
