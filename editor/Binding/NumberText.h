// SPDX-License-Identifier: GPL-3.0-or-later
// How the data-binding editors show a number in a text field, and how their
// sliders show a value in tenths.
#pragma once

#include <QString>

namespace Quarn2D {

// Six significant digits, trailing zeros dropped, exponent form for large and
// small magnitudes: 0.5 gives "0.5", 1000000 "1e+06".
QString numberText(double value);

// value × 10 truncated toward zero and held within minimum..maximum; NaN
// gives minimum. Saturates instead of converting an out-of-range double to int.
int tenthsOnSlider(double value, int minimum, int maximum);

} // namespace Quarn2D
