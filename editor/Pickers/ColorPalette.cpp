// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorPalette.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QString>
#include <QToolButton>

namespace Quarn2D {

void paintPaletteButton(QToolButton* button, const Color& entry, int side)
{
    button->setFixedSize(side, side);
    button->setCheckable(true);
    button->setObjectName("ColorButton");
    // The colour's name() string becomes the button's entire style sheet, replacing any sheet set
    // on it before.
    button->setStyleSheet(QString("background-color: %1").arg(QString::fromStdString(entry.name())));
}

void checkPaletteEntry(QButtonGroup* group, const ColorTable& palette, const Color& color)
{
    // Every entry is visited; the id column * kColorTableRows + row matches the numbering both the
    // dialog and the picker give their buttons.
    for (int column = 0; column < kColorTableColumns; ++column) {
        for (int row = 0; row < kColorTableRows; ++row) {
            const Color& entry = palette[column][row];
            if (entry.r() == color.r() && entry.g() == color.g() && entry.b() == color.b())
                group->button(column * kColorTableRows + row)->setChecked(true);
        }
    }
}

void setColorChannel(Color& color, int channel, int value)
{
    // Out-of-range values wrap modulo 256, e.g. 256 becomes 0.
    const auto byte = static_cast<unsigned char>(value);
    switch (channel) {
    case 0:
        color.setRed(byte);
        break;
    case 1:
        color.setGreen(byte);
        break;
    case 2:
        color.setBlue(byte);
        break;
    // Any channel other than 0, 1 or 2, negative ones too, sets alpha.
    default:
        color.setAlpha(byte);
        break;
    }
}

void colorBytes(const Color& color, int rgba[4])
{
    const short channels[4] = {color.r(), color.g(), color.b(), color.a()};
    // Clamped so a held −5 reads 0 and 300 reads 255.
    for (int i = 0; i < 4; ++i)
        rgba[i] = qBound(0, static_cast<int>(channels[i]), 255);
}

} // namespace Quarn2D
