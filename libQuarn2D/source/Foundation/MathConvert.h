// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions of doubles from data sources into integers and floats that
// never overflow: NaN gives 0, values beyond the range give its end.
#pragma once

#include <cstdint>

namespace Quarn2D {
namespace Math {

// Truncation toward zero.
int64_t truncateToInt64(double x);
int32_t truncateToInt32(double x);
// To the nearest integer, halves away from zero.
int64_t roundToInt64(double x);
// As roundToInt64, but for the range of an unsigned 64-bit integer;
// negative values give 0.
uint64_t roundToUint64(double x);
// Finite values beyond the float range give its largest finite value; NaN
// and the infinities pass unchanged.
float toFloat(double x);

} // namespace Math
} // namespace Quarn2D
