// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetThreshold.h"

#include "ThresholdMath.h"
#include "WidgetVisible.h"
#include "Pickers/PreviewImages.h"
#include "Pickers/WidgetFillStylePopup.h"
#include "Pickers/WidgetLineStylePopup.h"
#include "Pickers/WidgetLineWidthPopup.h"
#include "Pickers/WidgetPropertyColor.h"
#include "Resources/FillPatternContainer.h"
#include "Resources/StrokeContainer.h"

#include <QButtonGroup>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace Quarn2D {

namespace {

// Builds the range bar's buttons and drives the pop-up value editors. setValue stores a table and
// kind. updateDialog rebuilds the buttons only when the entry count changes, then sizes and
// decorates each one, leaving kMarkerStrip pixels on the right free for the markers. Pressing a
// button opens the kind's editor at the cursor. Results come back through slotValue, which
// re-emits them as signalValue with the last pressed entry's index. Every resize redoes the
// sizing.
constexpr int kMarkerStrip = 60;

// The kinds that decorate and valueEditor handle. Buttons of any other kind keep their
// layout-given height and get no decoration.
bool sizedKind(int kind)
{
    return kind >= 5 && kind <= 10;
}

} // namespace

WidgetThreshold::WidgetThreshold(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(100, 300);
    // With tracking on, mouseMoveEvent arrives even when no mouse button is held.
    setMouseTracking(true);
    mpGroup = new QButtonGroup(this);
    mpLayout = new QVBoxLayout(this);
    mpLayout->setContentsMargins(0, 0, 0, 0);
    mpLayout->setSpacing(0);
    // idPressed makes the editor open on press rather than on release.
    connect(mpGroup, &QButtonGroup::idPressed, this, &WidgetThreshold::slotClicked);
    createEditors();
    updateDialog();
}

WidgetThreshold::~WidgetThreshold() = default;

void WidgetThreshold::createEditors()
{
    mpVisible = std::make_unique<WidgetVisible>(nullptr);
    mpColor = std::make_unique<WidgetPropertyColor>(nullptr, false);
    mpLineWidth = std::make_unique<WidgetLineWidthPopup>(nullptr);
    mpLineStyle = std::make_unique<WidgetLineStylePopup>(nullptr);
    mpFillStyle = std::make_unique<WidgetFillStylePopup>(nullptr);
    connect(mpVisible.get(), &WidgetVisible::signalValue, this, qOverload<int>(&WidgetThreshold::slotValue));
    connect(mpColor.get(), &WidgetPropertyColor::signalColor, this,
            qOverload<Color>(&WidgetThreshold::slotValue));
    // The three value pop-ups share WidgetValuePopup's signalValue, so one loop connects them all.
    for (WidgetValuePopup* popup : {static_cast<WidgetValuePopup*>(mpLineWidth.get()),
                                    static_cast<WidgetValuePopup*>(mpLineStyle.get()),
                                    static_cast<WidgetValuePopup*>(mpFillStyle.get())})
        connect(popup, &WidgetValuePopup::signalValue, this, qOverload<int>(&WidgetThreshold::slotValue));
}

void WidgetThreshold::setValue(ActionThreshold threshold, int kind)
{
    mThreshold = std::move(threshold);
    mKind = kind;
    updateDialog();
}

double WidgetThreshold::valueFromPos(int p) const
{
    return thresholdValueAt(mThreshold, p, height());
}

bool WidgetThreshold::markerY(int index, double& y) const
{
    // Entry 0 has no marker, because its lower edge is min itself.
    if (index < 1 || index >= static_cast<int>(mThreshold.values.size()) || !thresholdRangeDrawable(mThreshold))
        return false;
    const double h = height();
    // y grows downward, so min maps to h and max to 0. For example, h 300, min 0, max 10 and a
    // threshold of 4 give y = 300 - 120 = 180.
    y = h - h * (mThreshold.values[index].threshold - mThreshold.min) / (mThreshold.max - mThreshold.min);
    return std::isfinite(y);
}

QWidget* WidgetThreshold::valueEditor() const
{
    switch (mKind) {
    case 5:
        return mpVisible.get();
    case 6:
    case 7:
        return mpColor.get();
    case 8:
        return mpLineWidth.get();
    case 9:
        return mpLineStyle.get();
    case 10:
        return mpFillStyle.get();
    default:
        return nullptr;
    }
}

void WidgetThreshold::fillWidgets()
{
    // When only values change, the buttons and the current selection are reused.
    if (mButtons.size() == mThreshold.values.size())
        return;
    // The old selection may lie past the new count, so it is cleared and announced before the
    // rebuild.
    mSelected = -1;
    emit signalSelected(-1);
    // Deleting a button also takes it out of mpGroup and the layout.
    for (QPushButton* button : mButtons)
        delete button;
    mButtons.clear();
    for (size_t i = 0; i < mThreshold.values.size(); ++i) {
        auto* button = new QPushButton(this);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The group id is the entry index, which is what slotClicked receives.
        mpGroup->addButton(button, static_cast<int>(i));
        mButtons.push_back(button);
    }
    // The last entry on top, entry 0 at the bottom.
    for (auto it = mButtons.rbegin(); it != mButtons.rend(); ++it)
        mpLayout->addWidget(*it, 0, Qt::AlignLeft);
}

void WidgetThreshold::updateDialog()
{
    fillWidgets();
    const int w = width();
    const int h = height();
    const int count = static_cast<int>(mThreshold.values.size());
    const bool proportional = thresholdRangeDrawable(mThreshold);
    for (int i = 0; i < count; ++i) {
        QPushButton* button = mButtons[i];
        // A bar narrower than kMarkerStrip gives buttons width 0.
        button->setFixedWidth(std::max(0, w - kMarkerStrip));
        if (!sizedKind(mKind))
            continue;
        // The last entry runs up to max. With h 300, min 0, max 10 and thresholds 0 and 4, entry 0
        // gets 120 px and entry 1 gets 180 px.
        const double upper = i + 1 < count ? mThreshold.values[i + 1].threshold : mThreshold.max;
        // A range that cannot be drawn gives every entry an equal share, so
        // each stays reachable.
        const double share = proportional
            ? h * (upper - mThreshold.values[i].threshold) / (mThreshold.max - mThreshold.min)
            : static_cast<double>(h) / count;
        button->setFixedHeight(clampedPixel(share, 0, h));
        decorate(button, mThreshold.values[i], i);
    }
    update();
}

void WidgetThreshold::decorate(QPushButton* button, const ThresholdValue& entry, int /*index*/)
{
    const int w = width();
    switch (mKind) {
    case 5:
        button->setText(entry.visible ? tr("Visible") : tr("Not Visible"));
        button->setStyleSheet(entry.visible ? "background-color: #ccffcc" : "background-color: #ffcccc");
        break;
    case 6:
    case 7:
        button->setStyleSheet(QString("background-color: %1").arg(QString::fromStdString(entry.color.name())));
        break;
    case 8: {
        // The text shows the value as an integer, and the bar starting at x 20 is that many pixels
        // tall around row 12. A value of 6 gives top 9 and rows 9 to 14.
        QPixmap pixmap(std::max(1, w - 70), 25);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        const int width = saturatedInt(entry.value);
        const int barHeight = clampedPixel(entry.value, 0, 25);
        const int top = clampedPixel(12 - std::trunc(entry.value) * 0.5, 0, 25);
        painter.fillRect(QRect(20, top, std::max(0, w - 61 - 20 + 1), barHeight), Qt::black);
        painter.setPen(Qt::black);
        painter.drawText(2, 15, QString("%1").arg(width));
        painter.end();
        button->setIcon(QIcon(pixmap));
        button->setIconSize(QSize(std::max(0, w - kMarkerStrip), 25));
        break;
    }
    case 9: {
        // The same conversion the preview uses: saturatedInt gives the stroke id, and the low 16
        // bits of its stipple are drawn.
        const unsigned stipple = StrokeContainer::instance().getStipple(static_cast<unsigned>(saturatedInt(entry.value)));
        button->setIcon(QIcon(QPixmap::fromImage(strokeImage(static_cast<unsigned short>(stipple & 0xFFFFu), 80, 3))));
        button->setIconSize(QSize(80, 3));
        break;
    }
    case 10: {
        const int index = saturatedInt(entry.value);
        // Negative indexes use pattern 0. If no pattern is found, the button keeps whatever icon
        // it had.
        const FillPattern* pattern = FillPatternContainer::instance().getPattern(static_cast<unsigned>(std::max(0, index)));
        if (pattern)
            button->setIcon(QIcon(QPixmap::fromImage(fillPatternImage(*pattern))));
        button->setIconSize(QSize(32, 32));
        break;
    }
    default:
        break;
    }
}

void WidgetThreshold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Button sizes depend on the bar's width and height, so each resize recomputes them.
    updateDialog();
}

void WidgetThreshold::slotClicked(int index)
{
    // Kept for slotValue, which reports editor results against this index until the next press.
    mTarget = index;
    if (index < 0 || index >= static_cast<int>(mThreshold.values.size()))
        return;
    const ThresholdValue& entry = mThreshold.values[index];
    switch (mKind) {
    case 5:
        mpVisible->setValue(entry.visible ? 1 : 0);
        break;
    case 6:
    case 7:
        mpColor->setColor(entry.color);
        break;
    case 8:
        mpLineWidth->setValue(saturatedInt(entry.value));
        break;
    case 9:
        mpLineStyle->setValue(saturatedInt(entry.value));
        break;
    case 10:
        mpFillStyle->setValue(saturatedInt(entry.value));
        break;
    default:
        // A kind without an editor opens nothing, so below, the editor is one of the five pop-ups.
        return;
    }
    QWidget* editor = valueEditor();
    // The pop-ups are top-level, so they are placed at the cursor's global position.
    editor->move(QCursor::pos());
    editor->show();
}

void WidgetThreshold::slotValue(int value)
{
    emit signalValue(mTarget, value);
}

void WidgetThreshold::slotValue(Color color)
{
    emit signalValue(mTarget, color);
}

} // namespace Quarn2D
