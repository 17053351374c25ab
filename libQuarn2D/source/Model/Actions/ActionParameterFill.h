// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

struct ActionParameterFill
{
    // Fill direction: 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom.
    int32_t type = 0;
};

} // namespace Quarn2D
