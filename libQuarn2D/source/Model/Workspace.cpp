// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workspace.h"

namespace Quarn2D {

// Opaque black background, grid colour 1 red and grid colour 2 yellow.
Workspace::Workspace()
    : mBackgroundColor(0, 0, 0, 255), mGridColor1(255, 0, 0), mGridColor2(255, 255, 0)
{
}

void Workspace::setWidth(double width)
{
    // Example: x 10 and width -4 give x 6 and width 4, the same span.
    if (width < 0) {
        mX += width;
        width = -width;
    }
    mWidth = width;
}

void Workspace::setHeight(double height)
{
    if (height < 0) {
        mY += height;
        height = -height;
    }
    mHeight = height;
}

} // namespace Quarn2D
