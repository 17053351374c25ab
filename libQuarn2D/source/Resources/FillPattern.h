// SPDX-License-Identifier: GPL-3.0-or-later
// One built-in 32x32 fill mask.
#pragma once

namespace Quarn2D {

// 32 rows of 4 bytes, row 0 first; within a row the first byte is leftmost
// and each byte's most significant bit its leftmost pixel. A set bit is
// drawn in the fill colour.
struct FillPattern
{
    int index = 0;
    unsigned char mask[128] = {};
};

} // namespace Quarn2D
