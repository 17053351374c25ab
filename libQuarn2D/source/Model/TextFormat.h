// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

// The C type that a Text action hands to the single printf conversion of its
// format; TextFormatNone means the format is shown as literal text.
enum TextFormat : int32_t {
    TextFormatChar = 0,
    TextFormatSignedChar = 1,
    TextFormatUnsignedChar = 2,
    TextFormatShort = 3,
    TextFormatUnsignedShort = 4,
    TextFormatInt = 5,
    TextFormatUnsignedInt = 6,
    TextFormatLongLong = 7,
    TextFormatUnsignedLongLong = 8,
    TextFormatString = 9,
    TextFormatDouble = 10,
    TextFormatLongDouble = 11,
    TextFormatNone = 12
};

} // namespace Quarn2D
