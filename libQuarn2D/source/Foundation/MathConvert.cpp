// SPDX-License-Identifier: GPL-3.0-or-later
#include "MathConvert.h"

#include <cmath>
#include <limits>

namespace Quarn2D {
namespace Math {

namespace {

// The largest double below 0.5: adding it never lifts x.5 - ulp up to the next integer.
constexpr double kHalf = 0.49999999999999994;
// 2^63 and 2^64, exact as doubles.
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

double roundHalfAway(double x)
{
    // Adding just under a half with x's sign, then truncating: 2.5 gives 3, -2.5 gives -3, 2.4
    // gives 2, and the largest double below 0.5 gives 0.
    return std::trunc(x + std::copysign(kHalf, x));
}

} // namespace

int64_t truncateToInt64(double x)
{
    if (std::isnan(x))
        return 0;
    // 2^63 is already beyond int64, hence >=; -2^63 is exactly the minimum, hence the strict <.
    if (x >= kTwo63)
        return std::numeric_limits<int64_t>::max();
    if (x < -kTwo63)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

int32_t truncateToInt32(double x)
{
    if (std::isnan(x))
        return 0;
    // Values from the limits outward saturate; between them the cast truncates toward zero, so
    // -3.7 gives -3.
    if (x >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

int64_t roundToInt64(double x)
{
    if (std::isnan(x))
        return 0;
    return truncateToInt64(roundHalfAway(x));
}

uint64_t roundToUint64(double x)
{
    // Zero, negatives and NaN all give 0.
    if (!(x > 0.0))
        return 0;
    const double r = roundHalfAway(x);
    // 2^64 and above saturate to the maximum.
    if (r >= kTwo64)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(r);
}

float toFloat(double x)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    // Finite values beyond the float range saturate to plus or minus the float maximum rather than
    // becoming infinite; infinities and NaN pass through the cast unchanged.
    if (x > kMax && std::isfinite(x))
        return std::numeric_limits<float>::max();
    if (x < -kMax && std::isfinite(x))
        return -std::numeric_limits<float>::max();
    return static_cast<float>(x);
}

} // namespace Math
} // namespace Quarn2D
