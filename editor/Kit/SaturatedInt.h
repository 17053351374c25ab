// SPDX-License-Identifier: GPL-3.0-or-later
// A double from a file or typed text turned into an int without the undefined
// conversion of a huge, infinite or NaN value.
#pragma once

namespace Quarn2D {

// value truncated toward zero and held within INT_MIN..INT_MAX; NaN gives 0.
int saturatedInt(double value);

} // namespace Quarn2D
