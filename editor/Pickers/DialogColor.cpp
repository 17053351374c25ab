// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogColor.h"

#include "ColorPalette.h"
#include "Kit/QwtButtonGroup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace Quarn2D {

// Builds the palette, the channel controls and the Cancel/Ok row, then loads mColor into all of
// them through updateDialog; the controls must exist before that call.
DialogColor::DialogColor(QWidget* parent, Color color)
    : QDialog(parent)
    , mColor(color)
    , mPalette(createColorTable())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    // Transposed against the picker: one row per palette column.
    auto* palette = new QGridLayout;
    palette->setSpacing(1);
    palette->setContentsMargins(0, 0, 0, 0);
    mpGroup = new QwtButtonGroup(this);
    mpGroup->setObjectName("paletteGroup");
    mpGroup->setExclusive(true);
    for (int column = 0; column < kColorTableColumns; ++column) {
        for (int row = 0; row < kColorTableRows; ++row) {
            auto* button = new QToolButton(this);
            paintPaletteButton(button, mPalette[column][row], 17);
            // The id is column * 8 + row, e.g. column 2 row 3 gives 19, which colorTableEntry maps
            // back to the same entry.
            mpGroup->addButton(button, column * kColorTableRows + row);
            palette->addWidget(button, column, row);
        }
    }
    auto* none = new QToolButton(this);
    none->setCheckable(true);
    none->hide();
    // Its id lies outside 0..207, so colorTableEntry would refuse it in slotColor.
    mpGroup->addButton(none, kNoPaletteId);
    // idClicked comes only from clicks, not from setChecked, so updateDialog's checks do not loop
    // back here.
    connect(mpGroup, &QButtonGroup::idClicked, this, &DialogColor::slotColor);
    layout->addLayout(palette);

    auto* channels = new QGridLayout;
    channels->setSpacing(1);
    channels->setContentsMargins(0, 0, 0, 0);
    const char* const styles[3] = {"background-color: #11ff0000", "background-color: #1100ff00",
                                   "background-color: #110000ff"};
    const char* const names[4] = {"spinR", "spinG", "spinB", "spinA"};
    void (DialogColor::*const handlers[4])(int) = {&DialogColor::slotRed, &DialogColor::slotGreen,
                                                &DialogColor::slotBlue, &DialogColor::slotAlpha};
    for (int i = 0; i < 4; ++i) {
        mpRgba[i] = createSpinBox(i < 3 ? styles[i] : nullptr);
        mpRgba[i]->setObjectName(names[i]);
        // The alpha box acts like the slider, so a typed alpha is taken.
        connect(mpRgba[i], qOverload<int>(&QSpinBox::valueChanged), this, handlers[i]);
        // Only R, G and B go on the first row; the alpha box is placed beside the slider below.
        if (i < 3)
            channels->addWidget(mpRgba[i], 0, i);
    }
    mpAlpha = new QSlider(Qt::Horizontal, this);
    mpAlpha->setObjectName("sliderA");
    mpAlpha->setRange(0, 255);
    mpAlpha->setTickPosition(QSlider::TicksBelow);
    mpAlpha->setTickInterval(20);
    // Slider and alpha box both call slotAlpha, and the resulting updateDialog sets the other one
    // to match.
    connect(mpAlpha, &QSlider::valueChanged, this, &DialogColor::slotAlpha);
    channels->addWidget(mpAlpha, 1, 0, 1, 2);
    channels->addWidget(mpRgba[3], 1, 2);
    layout->addLayout(channels);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QIcon(":/icons/iconCancel.svg"), tr("Cancel"), this);
    auto* ok = new QPushButton(QIcon(":/icons/iconOk.svg"), tr("Ok"), this);
    ok->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &DialogColor::slotCancel);
    connect(ok, &QPushButton::clicked, this, &DialogColor::slotOk);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    updateDialog();
}

QSpinBox* DialogColor::createSpinBox(const char* style)
{
    auto* spin = new QSpinBox(this);
    spin->setRange(0, 255);
    spin->setFixedWidth(47);
    QFont small = font();
    small.setPixelSize(10);
    spin->setFont(small);
    if (style)
        spin->setStyleSheet(style);
    return spin;
}

Color DialogColor::getColor(Color color, bool& ok)
{
    // Parentless and owned by the unique_ptr, so the dialog is deleted on return, after color()
    // has been read.
    auto dialog = std::make_unique<DialogColor>(nullptr, color);
    ok = dialog->exec() == QDialog::Accepted;
    return ok ? dialog->color() : color;
}

void DialogColor::updateDialog()
{
    // Set while controls are written back: each setValue emits valueChanged, whose slots return
    // early on this flag, so a half-updated colour is never written back.
    mUpdating = true;
    int rgba[4];
    colorBytes(mColor, rgba);
    for (int i = 0; i < 4; ++i)
        mpRgba[i]->setValue(rgba[i]);
    mpAlpha->setValue(rgba[3]);
    // Checking the hidden button first clears any palette selection; checkPaletteEntry then checks
    // a match if one exists, e.g. after typing red 200 with green and blue 0, which no entry
    // holds, nothing visible stays checked.
    mpGroup->button(kNoPaletteId)->setChecked(true);
    checkPaletteEntry(mpGroup, mPalette, mColor);
    mUpdating = false;
}

void DialogColor::slotColor(int id)
{
    if (mUpdating)
        return;
    Color entry;
    if (!colorTableEntry(mPalette, id, entry))
        return;
    // The entry replaces mColor whole, so alpha becomes the entry's own, not the one set before.
    mColor = entry;
    updateDialog();
}

void DialogColor::slotRed(int value)
{
    channelEdited(0, value);
}

void DialogColor::slotGreen(int value)
{
    channelEdited(1, value);
}

void DialogColor::slotBlue(int value)
{
    channelEdited(2, value);
}

void DialogColor::slotAlpha(int value)
{
    channelEdited(3, value);
}

void DialogColor::channelEdited(int channel, int value)
{
    if (mUpdating)
        return;
    // Writes one channel, then updateDialog brings every other control and the palette check in
    // line.
    setColorChannel(mColor, channel, value);
    updateDialog();
}

void DialogColor::slotOk()
{
    accept();
}

void DialogColor::slotCancel()
{
    reject();
}

} // namespace Quarn2D
