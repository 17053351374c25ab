// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace Quarn2D {

// A text drawn in one font: 4 bytes per pixel (0, 0, 0, coverage), rows from
// the top, read as 32-bit ARGB it is black text on a transparent ground.
struct FontPreview
{
    std::vector<unsigned char> data;
    int width = 0;
    int height = 0;
};

} // namespace Quarn2D
