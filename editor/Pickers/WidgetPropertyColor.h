// SPDX-License-Identifier: GPL-3.0-or-later
// The colour picker: palette, RGBA and HSVA controls, name field, recent
// colours and a screen pipette; always shown as a pop-up.
#pragma once

#include "ColorTable.h"
#include "Foundation/Color.h"

#include <QColor>
#include <QWidget>

#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QTimer;

namespace Quarn2D {

class QwtButtonGroup;

class WidgetPropertyColor : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRecentCount = 10;

    // menu: the picker lives in a colour button's drop-down menu.
    WidgetPropertyColor(QWidget* parent, bool menu);

    Color color() const { return mColor; }
    // Takes the colour, none flag included, and refills; emits nothing.
    void setColor(Color color);

    // The recent colours of the process, newest first.
    static const std::vector<Color>& recentColors() { return mRecentColors; }

    // Hue, saturation, value and alpha on 0..1; hue -1 for a colour without hue.
    static void getHsv(const QColor& color, float& h, float& s, float& v, float& a);

public slots:
    void slotColor(int id);
    void slotRed(int value);
    void slotGreen(int value);
    void slotBlue(int value);
    void slotH(int value);
    void slotS(int value);
    void slotV(int value);
    void slotAlpha(int value);
    void slotColorName(const QString& text);
    void slotRecentColor(int index);
    void slotPickStart();
    void slotPickTimer();
    void slotClose();

signals:
    void signalColor(Color color);
    void signalClose();
    void signalFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct ChannelControls
    {
        QSlider* slider = nullptr;
        QSpinBox* spin = nullptr;
    };

    QWidget* createPaletteTab();
    QWidget* createSliderTab(const char* const labels[4], const int maxima[4],
                             const char* const styles[4], ChannelControls controls[4],
                             void (WidgetPropertyColor::*const handlers[4])(int));
    QWidget* createBottomRow();
    QSpinBox* createSpinBox(int maximum, int width, const char* style);
    QSlider* createSlider(int maximum);
    void updateDialog();
    void changeHsv(int component, float value);
    void changed();
    void channelEdited(int channel, int value);
    static void rememberRecent(const Color& color);

    Color mColor;
    bool mUpdating = false;
    bool mMenu = false;
    bool mShown = false;
    ColorTable mPalette;
    bool mPicking = false;
    bool mSampled = false;
    QColor mPickColor;
    QTimer* mpPickTimer = nullptr;

    QwtButtonGroup* mpPaletteGroup = nullptr;
    QwtButtonGroup* mpRecentGroup = nullptr;
    QSpinBox* mpPaletteRgba[4] = {};
    QSlider* mpPaletteAlpha = nullptr;
    ChannelControls mRgba[4];
    ChannelControls mHsva[4];
    QLabel* mpSwatch = nullptr;
    QLineEdit* mpName = nullptr;

    static std::vector<Color> mRecentColors;
};

} // namespace Quarn2D
