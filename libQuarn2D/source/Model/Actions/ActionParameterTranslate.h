// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

struct ActionParameterTranslate
{
    // 0 x, 1 y, 2 z.
    int32_t axis = 0;
    // 0 by the value, 1 to an absolute position, 2 relative to the object's
    // size, 3 along a path.
    int32_t type = 0;
};

} // namespace Quarn2D
