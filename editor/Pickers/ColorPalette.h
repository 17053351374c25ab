// SPDX-License-Identifier: GPL-3.0-or-later
// What the colour picker and the colour dialog do alike with the palette and
// the channel fields.
#pragma once

#include "ColorTable.h"

class QButtonGroup;
class QString;
class QToolButton;

namespace Quarn2D {

// A square, checkable palette button painted in its entry's colour.
void paintPaletteButton(QToolButton* button, const Color& entry, int side);
// Checks the palette button of the colour's entry, ignoring alpha; an
// exclusive group keeps the last match, or its old button without one.
void checkPaletteEntry(QButtonGroup* group, const ColorTable& palette, const Color& color);
// Channel 0 red, 1 green, 2 blue, 3 alpha, from a field's 0..255.
void setColorChannel(Color& color, int channel, int value);
// The channels of a colour on 0..255, whatever the record holds.
void colorBytes(const Color& color, int rgba[4]);

} // namespace Quarn2D
