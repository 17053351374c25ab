// SPDX-License-Identifier: GPL-3.0-or-later
// A fill pattern in the layout of the primitive programs' "stipplePattern".
#pragma once

#include "Resources/FillPattern.h"

namespace Quarn2D {
namespace OpenGL {

// One int per row, row 0 the bottom row of a 32-pixel window tile (the
// shaders count window rows upwards), bit n for column n from the left.
// Index 0 means no pattern.
struct GlFillPattern
{
    int index = 0;
    int rows[32] = {};

    // The store keeps row 0 at the top and a row's leftmost pixel in the most
    // significant bit of its first byte, as the pattern picker shows it; the
    // conversion flips both so the pattern appears on screen the same way.
    static GlFillPattern fromFillPattern(const FillPattern& pattern);

    // Becomes the conversion of pattern; converts only when pattern differs
    // from the one assigned last, since shapes set theirs at every draw.
    void assign(const FillPattern& pattern);

private:
    FillPattern mSource;
    bool mAssigned = false;
};

} // namespace OpenGL
} // namespace Quarn2D
