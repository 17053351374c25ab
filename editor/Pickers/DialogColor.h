// SPDX-License-Identifier: GPL-3.0-or-later
// Modal colour dialog with the picker's palette and RGBA spin boxes.
#pragma once

#include "ColorTable.h"
#include "Foundation/Color.h"

#include <QDialog>

class QSlider;
class QSpinBox;

namespace Quarn2D {

class QwtButtonGroup;

class DialogColor : public QDialog
{
    Q_OBJECT

public:
    // Id of the hidden button that is checked so no palette button stays
    // checked.
    static constexpr int kNoPaletteId = 10000;

    DialogColor(QWidget* parent, Color color);

    Color color() const { return mColor; }

    // Runs the dialog modally; on Cancel gives back the colour passed in,
    // with ok false.
    static Color getColor(Color color, bool& ok);

public slots:
    void slotColor(int id);
    void slotRed(int value);
    void slotGreen(int value);
    void slotBlue(int value);
    void slotAlpha(int value);
    void slotOk();
    void slotCancel();

private:
    QSpinBox* createSpinBox(const char* style);
    void updateDialog();
    void channelEdited(int channel, int value);

    Color mColor;
    bool mUpdating = false;
    ColorTable mPalette;
    QwtButtonGroup* mpGroup = nullptr;
    QSpinBox* mpRgba[4] = {};
    QSlider* mpAlpha = nullptr;
};

} // namespace Quarn2D
