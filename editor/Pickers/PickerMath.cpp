// SPDX-License-Identifier: GPL-3.0-or-later
#include "PickerMath.h"

#include <climits>
#include <cmath>

namespace Quarn2D {

int textureOffsetSlider(double offset)
{
    return saturatedInt(offset * 1000.0);
}

int textureScaleSlider(double scale)
{
    // The negated test also sends NaN to the lowest position.
    if (!(scale > 0.0))
        return INT_MIN;
    return saturatedInt(std::log10(scale) * 1000.0);
}

double textureScaleFromSlider(int position)
{
    // The constant is ln 10, so e.g. position 1000 gives e^ln10 = 10.
    return std::exp(position * 0.001 * 2.302585092994046);
}

} // namespace Quarn2D
