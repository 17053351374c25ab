// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Foundation/Color.h"

namespace Quarn2D {

// One step of a threshold table; the owning record decides which of
// visible, color and value matters.
struct ThresholdValue
{
    double threshold = 0.0;
    bool visible = true;
    Color color{255, 0, 0, 255};
    double value = 1.0;
};

} // namespace Quarn2D
