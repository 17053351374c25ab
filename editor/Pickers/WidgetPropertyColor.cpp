// SPDX-License-Identifier: GPL-3.0-or-later
// The picker's controls.
#include "WidgetPropertyColor.h"

#include "ColorPalette.h"
#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtToolButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quarn2D {

// Static, so every picker in the program shares one list of recent colours.
std::vector<Color> WidgetPropertyColor::mRecentColors;

namespace {

// Faint tints that mark the R, G and B boxes.
const char* const kTintRed = "background-color: #11ff0000";
const char* const kTintGreen = "background-color: #1100ff00";
const char* const kTintBlue = "background-color: #110000ff";

} // namespace

// A Qt::Popup window; builds the timer, the palette, RGBA and HSVA tabs and the bottom row, then
// fills them through updateDialog as the last step.
WidgetPropertyColor::WidgetPropertyColor(QWidget* parent, bool menu)
    : QWidget(parent, Qt::Popup)
    , mMenu(menu)
    , mPalette(createColorTable())
{
    // The 20 ms timer drives slotPickTimer once started; nothing here starts it.
    mpPickTimer = new QTimer(this);
    mpPickTimer->setInterval(20);
    connect(mpPickTimer, &QTimer::timeout, this, &WidgetPropertyColor::slotPickTimer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(createPaletteTab(), tr("Quarn2D"));

    const char* const rgbaLabels[4] = {"R", "G", "B", "A"};
    const int rgbaMaxima[4] = {255, 255, 255, 255};
    // Alpha gets no tint.
    const char* const rgbaStyles[4] = {kTintRed, kTintGreen, kTintBlue, nullptr};
    // Handlers run parallel to the labels; alpha on every tab goes to the one slotAlpha.
    void (WidgetPropertyColor::*const rgbaHandlers[4])(int) = {
        &WidgetPropertyColor::slotRed, &WidgetPropertyColor::slotGreen,
        &WidgetPropertyColor::slotBlue, &WidgetPropertyColor::slotAlpha};
    // Fills mRgba with the slider and spin box of each channel.
    QWidget* rgba = createSliderTab(rgbaLabels, rgbaMaxima, rgbaStyles, mRgba, rgbaHandlers);
    // Object names rgba and hsva tell the two slider tabs apart.
    rgba->setObjectName("rgba");
    tabs->addTab(rgba, tr("RGBA"));

    const char* const hsvaLabels[4] = {"H", "S", "V", "A"};
    // Hue runs 0..359, the rest 0..255.
    const int hsvaMaxima[4] = {359, 255, 255, 255};
    const char* const hsvaStyles[4] = {nullptr, nullptr, nullptr, nullptr};
    void (WidgetPropertyColor::*const hsvaHandlers[4])(int) = {
        &WidgetPropertyColor::slotH, &WidgetPropertyColor::slotS,
        &WidgetPropertyColor::slotV, &WidgetPropertyColor::slotAlpha};
    QWidget* hsva = createSliderTab(hsvaLabels, hsvaMaxima, hsvaStyles, mHsva, hsvaHandlers);
    hsva->setObjectName("hsva");
    tabs->addTab(hsva, tr("HSVA"));

    layout->addWidget(tabs);
    layout->addWidget(createBottomRow());
    updateDialog();
}

// Used by both the palette tab and the slider tabs; the style sheet is optional.
QSpinBox* WidgetPropertyColor::createSpinBox(int maximum, int width, const char* style)
{
    auto* spin = new QSpinBox(this);
    spin->setRange(0, maximum);
    spin->setFixedWidth(width);
    QFont small = font();
    small.setPixelSize(10);
    spin->setFont(small);
    if (style)
        spin->setStyleSheet(style);
    return spin;
}

QSlider* WidgetPropertyColor::createSlider(int maximum)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(0, maximum);
    return slider;
}

// Palette buttons plus R, G, B spin boxes and an alpha slider and box of their own, all feeding
// the same slots as the RGBA tab.
QWidget* WidgetPropertyColor::createPaletteTab()
{
    auto* tab = new QWidget(this);
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(2, 2, 2, 2);

    auto* palette = new QGridLayout;
    palette->setSpacing(1);
    palette->setContentsMargins(0, 0, 0, 0);
    mpPaletteGroup = new QwtButtonGroup(this);
    mpPaletteGroup->setObjectName("paletteGroup");
    mpPaletteGroup->setExclusive(true);
    for (int column = 0; column < kColorTableColumns; ++column) {
        for (int row = 0; row < kColorTableRows; ++row) {
            auto* button = new QwtToolButton(tab);
            paintPaletteButton(button, mPalette[column][row], 12);
            // Same id on the button and in the group, column * 8 + row, e.g. column 3 row 5 gives
            // 29.
            const int id = column * kColorTableRows + row;
            button->setId(id);
            mpPaletteGroup->addButton(button, id);
            // Double-clicking a palette button also asks the picker to close.
            connect(button, &QwtToolButton::signalDoubleClicked, this, &WidgetPropertyColor::slotClose);
            // Placed at (row, column): 8 rows of brightness by 26 columns, transposed against the
            // dialog.
            palette->addWidget(button, row, column);
        }
    }
    // idClicked comes from clicks only, so setChecked during updates does not reselect.
    connect(mpPaletteGroup, &QButtonGroup::idClicked, this, &WidgetPropertyColor::slotColor);
    grid->addLayout(palette, 0, 0);

    auto* rgb = new QGridLayout;
    rgb->setSpacing(1);
    rgb->setContentsMargins(0, 0, 0, 0);
    const char* const labels[3] = {"R", "G", "B"};
    const char* const styles[3] = {kTintRed, kTintGreen, kTintBlue};
    const char* const names[3] = {"paletteR", "paletteG", "paletteB"};
    void (WidgetPropertyColor::*const handlers[3])(int) = {
        &WidgetPropertyColor::slotRed, &WidgetPropertyColor::slotGreen, &WidgetPropertyColor::slotBlue};
    for (int i = 0; i < 3; ++i) {
        rgb->addWidget(new QLabel(labels[i], tab), i, 0);
        // Separate boxes from the RGBA tab's, yet they call the same slots.
        mpPaletteRgba[i] = createSpinBox(255, 50, styles[i]);
        mpPaletteRgba[i]->setObjectName(names[i]);
        connect(mpPaletteRgba[i], qOverload<int>(&QSpinBox::valueChanged), this, handlers[i]);
        rgb->addWidget(mpPaletteRgba[i], i, 1);
    }
    grid->addLayout(rgb, 0, 1);

    // The alpha slider sits under the palette, its box to the right in the same grid row.
    mpPaletteAlpha = createSlider(255);
    mpPaletteAlpha->setObjectName("paletteAlphaSlider");
    connect(mpPaletteAlpha, &QSlider::valueChanged, this, &WidgetPropertyColor::slotAlpha);
    grid->addWidget(mpPaletteAlpha, 1, 0);

    auto* alphaRow = new QHBoxLayout;
    alphaRow->setSpacing(2);
    alphaRow->setContentsMargins(0, 0, 0, 0);
    alphaRow->addWidget(new QLabel("A", tab));
    mpPaletteRgba[3] = createSpinBox(255, 50, nullptr);
    mpPaletteRgba[3]->setObjectName("paletteA");
    // Alpha box and slider both call slotAlpha.
    connect(mpPaletteRgba[3], qOverload<int>(&QSpinBox::valueChanged), this, &WidgetPropertyColor::slotAlpha);
    alphaRow->addWidget(mpPaletteRgba[3]);
    grid->addLayout(alphaRow, 1, 1);
    return tab;
}

// Lays one row per channel: slider, label, spin box, each pair ranged by maxima[i] and wired to
// handlers[i].
QWidget* WidgetPropertyColor::createSliderTab(const char* const labels[4], const int maxima[4],
                                              const char* const styles[4], ChannelControls controls[4],
                                              void (WidgetPropertyColor::*const handlers[4])(int))
{
    auto* tab = new QWidget(this);
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        controls[i].slider = createSlider(maxima[i]);
        // Names come from the labels, e.g. sliderR and spinR; both slider tabs name their alpha
        // pair sliderA and spinA.
        controls[i].slider->setObjectName(QString("slider") + labels[i]);
        controls[i].spin = createSpinBox(maxima[i], 50, styles[i]);
        controls[i].spin->setObjectName(QString("spin") + labels[i]);
        connect(controls[i].slider, &QSlider::valueChanged, this, handlers[i]);
        // Slider and spin box share the handler, so either one edits the channel.
        connect(controls[i].spin, qOverload<int>(&QSpinBox::valueChanged), this, handlers[i]);
        grid->addWidget(controls[i].slider, i, 0);
        grid->addWidget(new QLabel(labels[i], tab), i, 1);
        grid->addWidget(controls[i].spin, i, 2);
    }
    return tab;
}

// Builds the swatch, the recent-colour buttons, the pipette and the name field in one row.
QWidget* WidgetPropertyColor::createBottomRow()
{
    auto* bottom = new QWidget(this);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    mpSwatch = new QLabel(bottom);
    mpSwatch->setObjectName("swatch");
    mpSwatch->setMinimumWidth(60);
    mpSwatch->setStyleSheet("background-color: #ff0000");
    mpSwatch->setToolTip(tr("Current Color"));
    row->addWidget(mpSwatch);
    row->addWidget(new QLabel(tr("Recent"), bottom));

    mpRecentGroup = new QwtButtonGroup(this);
    mpRecentGroup->setObjectName("recentGroup");
    // Ids 0..kRecentCount − 1 are what slotRecentColor receives.
    for (int i = 0; i < kRecentCount; ++i) {
        auto* button = new QwtToolButton(bottom);
        button->setFixedSize(16, 16);
        button->setObjectName("WidgetPopup");
        button->setId(i);
        mpRecentGroup->addButton(button, i);
        // Double-clicking a recent colour asks the picker to close as well.
        connect(button, &QwtToolButton::signalDoubleClicked, this, &WidgetPropertyColor::slotClose);
        row->addWidget(button);
    }
    connect(mpRecentGroup, &QButtonGroup::idClicked, this, &WidgetPropertyColor::slotRecentColor);
    // The stretch pushes the pipette and name field to the right end.
    row->addStretch();

    auto* pipette = new QToolButton(bottom);
    pipette->setObjectName("pipette");
    pipette->setToolTip(tr("Pick color from screen"));
    pipette->setIcon(QIcon(":/icons/iconPipette.svg"));
    connect(pipette, &QToolButton::clicked, this, &WidgetPropertyColor::slotPickStart);
    row->addWidget(pipette);

    mpName = new QLineEdit(bottom);
    mpName->setObjectName("colorName");
    mpName->setFixedWidth(100);
    // Set before the textChanged connection below, so this starting text does not reach
    // slotColorName.
    mpName->setText("#ff00dd00");
    mpName->setToolTip(tr("Color Name #AARRGGBB"));
    // textChanged also fires for programmatic setText, not only typing, so slotColorName sees text
    // written from code too.
    connect(mpName, &QLineEdit::textChanged, this, &WidgetPropertyColor::slotColorName);
    row->addWidget(mpName);
    return bottom;
}

} // namespace Quarn2D
