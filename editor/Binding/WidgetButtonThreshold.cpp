// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetButtonThreshold.h"

#include "ThresholdMath.h"
#include "Pickers/PreviewImages.h"
#include "Resources/FillPatternContainer.h"
#include "Resources/StrokeContainer.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace Quarn2D {

// Paints a threshold table as a horizontal strip on a push button. setValue stores the table and
// kind and schedules a repaint. paintEvent draws the normal button and then picks one draw routine
// by kind. Each routine asks segment for the pixel span of every entry and skips entries it
// rejects. Kinds outside 5 to 10 show only the plain button.
WidgetButtonThreshold::WidgetButtonThreshold(QWidget* parent) : QPushButton(parent)
{
}

void WidgetButtonThreshold::setValue(ActionThreshold threshold, int kind)
{
    mThreshold = std::move(threshold);
    mKind = kind;
    update();
}

bool WidgetButtonThreshold::segment(int index, Segment& result) const
{
    const int count = static_cast<int>(mThreshold.values.size());
    // Out-of-range indexes and tables that thresholdRangeDrawable rejects produce no segment.
    if (index < 0 || index >= count || !thresholdRangeDrawable(mThreshold))
        return false;
    const int w = width();
    // Pixels per unit of value; subtracting 2 leaves a one-pixel border on each side. For example,
    // width 102, min 0 and max 10 give 10 px per unit. With a second threshold of 4, entry 0 spans
    // 0 to 40 and entry 1 spans 40 to 100.
    const double s = (w - 2) / (mThreshold.max - mThreshold.min);
    auto edge = [&](int i) {
        // Entry 0 always starts at the left edge, whatever its own threshold; the entry after the
        // last ends at max.
        if (i == 0)
            return 0.0;
        const double t = i < count ? mThreshold.values[i].threshold : mThreshold.max;
        return (t - mThreshold.min) * s;
    };
    const double left = edge(index);
    const double right = edge(index + 1);
    result.x = left;
    // The +1 moves the segment inside the left border.
    result.left = clampedPixel(left + 1, 0, w);
    result.width = clampedPixel(right - left, 0, w);
    // An entry whose span comes out empty, including one whose threshold is not above the previous
    // one, draws nothing.
    return result.width > 0;
}

void WidgetButtonThreshold::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    switch (mKind) {
    case 5:
        drawActionVisible(painter);
        break;
    case 6:
    case 7:
        drawActionColor(painter);
        break;
    case 8:
        drawActionLineWidth(painter);
        break;
    case 9:
        drawActionLineStyle(painter);
        break;
    case 10:
        drawActionFillStyle(painter);
        break;
    default:
        break;
    }
}

void WidgetButtonThreshold::drawActionVisible(QPainter& painter)
{
    for (int i = 0; i < static_cast<int>(mThreshold.values.size()); ++i) {
        Segment seg;
        if (segment(i, seg))
            painter.fillRect(seg.left, 1, seg.width, height() - 2,
                             QColor(mThreshold.values[i].visible ? "#ccffcc" : "#ffcccc"));
    }
}

void WidgetButtonThreshold::drawActionColor(QPainter& painter)
{
    for (int i = 0; i < static_cast<int>(mThreshold.values.size()); ++i) {
        Segment seg;
        if (!segment(i, seg))
            continue;
        const Color& c = mThreshold.values[i].color;
        painter.fillRect(seg.left, 1, seg.width, height() - 2, QColor(c.r(), c.g(), c.b()));
    }
}

void WidgetButtonThreshold::drawActionLineWidth(QPainter& painter)
{
    for (int i = 0; i < static_cast<int>(mThreshold.values.size()); ++i) {
        Segment seg;
        if (!segment(i, seg))
            continue;
        const double value = mThreshold.values[i].value;
        const int barHeight = clampedPixel(value, 0, height());
        // The bar is value pixels tall and centred near row 13. A value of 4 gives top 13 - 2 =
        // 11, covering rows 11 to 14.
        const int top = clampedPixel(13 - std::trunc(value) * 0.5, 0, height());
        painter.fillRect(seg.left, top, seg.width, barHeight, Qt::black);
    }
}

void WidgetButtonThreshold::drawActionLineStyle(QPainter& painter)
{
    for (int i = 0; i < static_cast<int>(mThreshold.values.size()); ++i) {
        Segment seg;
        if (!segment(i, seg))
            continue;
        // The entry's value, converted by saturatedInt, is the stroke id; only the low 16 bits of
        // its stipple are drawn.
        const unsigned id = static_cast<unsigned>(saturatedInt(mThreshold.values[i].value));
        const auto stipple = static_cast<unsigned short>(StrokeContainer::instance().getStipple(id) & 0xFFFFu);
        // A 320-pixel line is rendered once and cropped to the segment, 3 rows high starting at
        // row 13.
        const QImage line = strokeImage(stipple, 320, 3).convertToFormat(QImage::Format_ARGB32);
        painter.drawImage(seg.left, 13, line, 0, 0, seg.width, 3);
    }
}

void WidgetButtonThreshold::drawActionFillStyle(QPainter& painter)
{
    for (int i = 0; i < static_cast<int>(mThreshold.values.size()); ++i) {
        Segment seg;
        if (!segment(i, seg))
            continue;
        // Negative values use pattern 0. If no pattern is found, the segment is left blank.
        const int index = std::max(0, saturatedInt(mThreshold.values[i].value));
        const FillPattern* pattern = FillPatternContainer::instance().getPattern(static_cast<unsigned>(index));
        if (!pattern)
            continue;
        // Set bits black, clear bits transparent, six tiles across.
        const QImage tile = fillPatternImage(*pattern);
        QImage strip(192, 32, QImage::Format_ARGB32);
        strip.fill(Qt::transparent);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 192; ++x) {
                // The tile is read as 32 by 32 and repeated by x % 32; a gray level below 128
                // counts as a set bit.
                if (qGray(tile.pixel(x % 32, y)) < 128)
                    strip.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
        // Cropped to the segment from the strip's origin, so every segment shows the pattern
        // starting at the same phase.
        painter.drawImage(seg.left, 1, strip, 0, 0, seg.width, height() - 2);
    }
}

} // namespace Quarn2D
