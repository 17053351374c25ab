// SPDX-License-Identifier: GPL-3.0-or-later
// The image texture of a fill.
#pragma once

namespace Quarn2D {

// Saved and loaded as part of the fill's element.
struct PropertyTexture
{
    // Uses the texture bits of the fill mask (0x20 to 0x200); the editor's
    // texture panel writes it before anything reads it.
    unsigned int changedProp = 0;
    // Image store id; 0 for no texture.
    unsigned int imageId = 0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

} // namespace Quarn2D
