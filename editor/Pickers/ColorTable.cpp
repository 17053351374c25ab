// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorTable.h"

namespace Quarn2D {

namespace {

// Each primary at full and half strength, then with half of its other
// channels, followed by the two-channel colour after it; white last.
constexpr double kBase[25][3] = {
    {1, 0, 0}, {0.5, 0, 0}, {1, 0.5, 0}, {1, 0, 0.5}, {1, 0.5, 0.5},
    {1, 0, 1}, {0.5, 0, 0.5}, {1, 0.5, 1},
    {0, 0, 1}, {0, 0, 0.5}, {0.5, 0, 1}, {0, 0.5, 1}, {0.5, 0.5, 1},
    {0, 1, 1}, {0, 0.5, 0.5}, {0.5, 1, 1},
    {0, 1, 0}, {0, 0.5, 0}, {0.5, 1, 0}, {0, 1, 0.5}, {0.5, 1, 0.5},
    {1, 1, 0}, {0.5, 0.5, 0}, {1, 1, 0.5},
    {1, 1, 1},
};

constexpr double kBrightness[8] = {1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3};

// Continues column 24's white-to-grey run down to black, so 76 appears twice.
constexpr double kGrey[8] = {0.999999, 0.857142, 0.714285, 0.571428,
                             0.428571, 0.285714, 0.142857, 0};

unsigned char channel(double factor, double brightness)
{
    return static_cast<unsigned char>((255.0 * factor) * brightness);
}

} // namespace

ColorTable createColorTable()
{
    ColorTable table;
    for (int column = 0; column < 25; ++column) {
        for (int row = 0; row < kColorTableRows; ++row) {
            Color& entry = table[column][row];
            entry.setRed(channel(kBase[column][0], kBrightness[row]));
            entry.setGreen(channel(kBase[column][1], kBrightness[row]));
            entry.setBlue(channel(kBase[column][2], kBrightness[row]));
        }
    }
    for (int row = 0; row < kColorTableRows; ++row) {
        const auto grey = static_cast<unsigned char>(76.5 * kGrey[row]);
        Color& entry = table[25][row];
        entry.setRed(grey);
        entry.setGreen(grey);
        entry.setBlue(grey);
    }
    return table;
}

bool colorTableEntry(const ColorTable& table, int id, Color& color)
{
    if (id < 0 || id >= kColorTableSize)
        return false;
    color = table[id / kColorTableRows][id % kColorTableRows];
    return true;
}

} // namespace Quarn2D
