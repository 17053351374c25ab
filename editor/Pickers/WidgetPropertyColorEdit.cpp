// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the picker and the edits of its controls.
#include "WidgetPropertyColor.h"

#include "ColorPalette.h"
#include "Kit/QwtButtonGroup.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

namespace Quarn2D {

namespace {

// Channel values arrive as short and may lie outside 0..255, which QColor rejects, so they are
// clamped first: 300 becomes 255 and -5 becomes 0.
int clampedByte(short value)
{
    return qBound(0, static_cast<int>(value), 255);
}

QColor toQColor(const Color& color)
{
    return QColor(clampedByte(color.r()), clampedByte(color.g()), clampedByte(color.b()),
                  clampedByte(color.a()));
}

// Either control may be null: the palette tab has spin boxes only, so it is refilled with a null
// slider.
void setControls(QSlider* slider, QSpinBox* spin, int value)
{
    if (slider)
        slider->setValue(value);
    if (spin)
        spin->setValue(value);
}

} // namespace

// No signal goes out because updateDialog raises mUpdating, and every edit slot returns early
// while it is set.
void WidgetPropertyColor::setColor(Color color)
{
    mColor = color;
    updateDialog();
}

void WidgetPropertyColor::getHsv(const QColor& color, float& h, float& s, float& v, float& a)
{
    color.getHsvF(&h, &s, &v, &a);
}

// The old flag is restored rather than cleared, so a refill nested in another refill keeps the
// outer guard up until the outer one ends.
void WidgetPropertyColor::updateDialog()
{
    const bool wasUpdating = mUpdating;
    mUpdating = true;

    const QColor color = toQColor(mColor);
    int h = 0;
    int s = 0;
    int v = 0;
    int a = 0;
    color.getHsv(&h, &s, &v, &a);
    const int rgba[4] = {color.red(), color.green(), color.blue(), color.alpha()};
    // Qt reports hue -1 for a grey, so the hue controls show 0 for it.
    const int hsva[4] = {h < 0 ? 0 : h, s, v, a};
    for (int i = 0; i < 4; ++i) {
        setControls(nullptr, mpPaletteRgba[i], rgba[i]);
        setControls(mRgba[i].slider, mRgba[i].spin, rgba[i]);
        setControls(mHsva[i].slider, mHsva[i].spin, hsva[i]);
    }
    // The palette tab's alpha slider is not in the channel arrays and is set on its own.
    mpPaletteAlpha->setValue(rgba[3]);

    // The exclusive group leaves the last match checked, or the old one when
    // nothing matches.
    checkPaletteEntry(mpPaletteGroup, mPalette, mColor);

    // Text the user is typing stays as it is.
    if (!mpName->hasFocus())
        mpName->setText(QString::fromStdString(mColor.name()));

    // Built from RGB only, so the swatch shows the colour opaque whatever its alpha, e.g.
    // (255,0,0,40) gives "#ff0000".
    const QString rgb = QColor(rgba[0], rgba[1], rgba[2]).name();
    mpSwatch->setStyleSheet(QString("background-color: %1;").arg(rgb));

    // Only the first kRecentCount entries get a button; buttons past the list's size are not
    // touched here.
    const int count = qMin(static_cast<int>(mRecentColors.size()), kRecentCount);
    for (int i = 0; i < count; ++i) {
        const QColor recent = toQColor(mRecentColors[i]);
        QAbstractButton* button = mpRecentGroup->button(i);
        button->setStyleSheet(QString("background-color: %1;").arg(recent.name()));
        button->show();
    }

    mUpdating = wasUpdating;
}

// The signal goes out before the refill, so listeners see the new colour first; the refill then
// brings every other control into line.
void WidgetPropertyColor::changed()
{
    emit signalColor(mColor);
    updateDialog();
}

// Channels are 0 red, 1 green, 2 blue and 3 alpha, as the four slots below pass them.
void WidgetPropertyColor::channelEdited(int channel, int value)
{
    if (mUpdating)
        return;
    setColorChannel(mColor, channel, value);
    changed();
}

void WidgetPropertyColor::slotColor(int id)
{
    if (mUpdating)
        return;
    Color entry;
    // An id with no palette entry changes nothing and emits nothing.
    if (!colorTableEntry(mPalette, id, entry))
        return;
    mColor = entry;
    changed();
}

void WidgetPropertyColor::slotRed(int value)
{
    channelEdited(0, value);
}

void WidgetPropertyColor::slotGreen(int value)
{
    channelEdited(1, value);
}

void WidgetPropertyColor::slotBlue(int value)
{
    channelEdited(2, value);
}

void WidgetPropertyColor::slotAlpha(int value)
{
    channelEdited(3, value);
}

void WidgetPropertyColor::slotH(int value)
{
    if (mUpdating)
        return;
    // The hue controls run 0..359, scaled to 0..1: 180 gives 0.5.
    changeHsv(0, value / 360.0f);
}

void WidgetPropertyColor::slotS(int value)
{
    if (mUpdating)
        return;
    // Saturation and value run 0..255: 128 gives about 0.502. Alpha goes through channelEdited
    // instead.
    changeHsv(1, value / 255.0f);
}

void WidgetPropertyColor::slotV(int value)
{
    if (mUpdating)
        return;
    changeHsv(2, value / 255.0f);
}

// A grey has no hue (-1), so it stays grey when S or H moves.
void WidgetPropertyColor::changeHsv(int component, float value)
{
    const QColor current = QColor::fromRgbF(mColor.rf(), mColor.gf(), mColor.bf(), mColor.af());
    float hsva[4] = {};
    getHsv(current, hsva[0], hsva[1], hsva[2], hsva[3]);
    // Only one component is replaced: lowering V on pure red from 1 to 0.5 keeps hue 0 and S 1 and
    // yields (0.5, 0, 0).
    hsva[component] = value;
    const QColor result = QColor::fromHsvF(hsva[0], hsva[1], hsva[2], hsva[3]);
    mColor.setRedf(result.redF());
    mColor.setGreenf(result.greenF());
    mColor.setBluef(result.blueF());
    mColor.setAlphaf(result.alphaF());
    changed();
}

void WidgetPropertyColor::slotColorName(const QString& text)
{
    if (mUpdating)
        return;
    // Half-typed names change nothing, so no black reaches the objects.
    const QColor parsed = QColor::fromString(text);
    // Hex names with four bytes carry alpha too: "#80ff0000" sets alpha 128.
    if (!parsed.isValid())
        return;
    mColor.setRed(static_cast<unsigned char>(parsed.red()));
    mColor.setGreen(static_cast<unsigned char>(parsed.green()));
    mColor.setBlue(static_cast<unsigned char>(parsed.blue()));
    mColor.setAlpha(static_cast<unsigned char>(parsed.alpha()));
    changed();
}

void WidgetPropertyColor::slotRecentColor(int index)
{
    // An index outside the list keeps the current colour, yet it is still refilled and emitted;
    // here the refill comes before the signal.
    if (index >= 0 && index < static_cast<int>(mRecentColors.size()))
        mColor = mRecentColors[index];
    updateDialog();
    emit signalColor(mColor);
}

} // namespace Quarn2D
