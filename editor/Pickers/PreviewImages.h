// SPDX-License-Identifier: GPL-3.0-or-later
// Preview images of line widths, strokes and fill patterns.
#pragma once

#include <QImage>

namespace Quarn2D {

struct FillPattern;

// The 32 x 32 mask as a one-bit image in the store's own layout (each byte's
// most significant bit leftmost, as the renderer draws it): set bits black,
// clear bits white.
QImage fillPatternImage(const FillPattern& pattern);

// One-bit image whose every row repeats the stipple, bit 0 leftmost: set
// bits black, clear bits transparent.
QImage strokeImage(unsigned short stipple, int width, int height);

// The width pop-up's 150 x 25 icon: a black bar of the width's height,
// centred around row 12.
QImage lineWidthBarImage(int width);

// The width combo's 100 x 10 icon: a line of that pen width through row 5.
QImage lineWidthLineImage(int width);

} // namespace Quarn2D
