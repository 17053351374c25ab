// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers of view files turned into control positions. A view file may hold
// any double, so every conversion saturates instead of overflowing.
#pragma once

#include "Kit/SaturatedInt.h"

namespace Quarn2D {

// Offset slider position: trunc(offset × 1000).
int textureOffsetSlider(double offset);
// Scale slider position: trunc(log10(scale) × 1000); a scale of 0 or below
// (log10 −∞ or NaN) gives the lowest position.
int textureScaleSlider(double scale);
// The scale a slider position stands for: 10^(position / 1000).
double textureScaleFromSlider(int position);

} // namespace Quarn2D
