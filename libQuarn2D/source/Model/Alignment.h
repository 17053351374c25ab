// SPDX-License-Identifier: GPL-3.0-or-later
// Anchor of a text in its box, numbered as the anchor names of the view file.
#pragma once

namespace Quarn2D {

enum EAlignment {
    EAlignLeftUpper = 1,
    EAlignCenterUpper = 2,
    EAlignRightUpper = 3,
    EAlignRightCenter = 4,
    EAlignRightLower = 5,
    EAlignCenterLower = 6,
    EAlignLeftLower = 7,
    EAlignLeftCenter = 8,
    EAlignCenter = 9
};

} // namespace Quarn2D
