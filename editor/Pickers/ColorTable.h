// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed colour palette of the colour picker and the colour dialog.
#pragma once

#include "Foundation/Color.h"

#include <array>

namespace Quarn2D {

// 26 columns of 8 brightness steps; entry id = column * 8 + row.
using ColorTable = std::array<std::array<Color, 8>, 26>;

constexpr int kColorTableColumns = 26;
constexpr int kColorTableRows = 8;
constexpr int kColorTableSize = kColorTableColumns * kColorTableRows;

ColorTable createColorTable();

// Entry id of the table, or false for an id outside 0..207.
bool colorTableEntry(const ColorTable& table, int id, Color& color);

} // namespace Quarn2D
