// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

struct ActionParameterSegment
{
    // 0 drives the ellipse's first segment angle, 1 its second.
    int32_t segment = 0;
};

} // namespace Quarn2D
