// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

struct ActionParameterRotate
{
    // The rotation centre.
    double cx = 0.0;
    double cy = 0.0;
    double cz = 0.0;
    // 0 x, 1 y, 2 z.
    int32_t axis = 2;
    // How the centre is given: 0 relative to the object's size, 1 absolute
    // from the object's centre, 2 absolute.
    int32_t type = 0;
};

} // namespace Quarn2D
