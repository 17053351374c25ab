// SPDX-License-Identifier: GPL-3.0-or-later
// The markers of the range bar: painting, hover, selection and drags.
#include "WidgetThreshold.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace Quarn2D {

namespace {

// The marker triangle's tip sits this many pixels in from the right edge, and its base sits at
// width minus 50, so every triangle is 10 pixels wide.
constexpr int kMarkerStrip = 60;

// Rounds halves away from zero, as the marker hit test expects.
QPoint roundedPosition(const QPointF& position)
{
    // std::round rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3 before the hit
    // test and the value lookup use the position.
    return QPoint(static_cast<int>(std::round(position.x())), static_cast<int>(std::round(position.y())));
}

} // namespace

// Entry 0 of the table never gets a marker; the loop starts at 1. Markers whose markerY fails are
// skipped. When two markers overlap, the later index wins because hovered is overwritten. Returns
// -1 when the cursor is near no marker.
int WidgetThreshold::findHovered(const QPointF& position) const
{
    const QPoint p = roundedPosition(position);
    // The hit centre is width minus 55, halfway between the tip at width minus 60 and the base at
    // width minus 50.
    const double cx = width() - 55;
    int hovered = -1;
    for (int i = 1; i < static_cast<int>(mThreshold.values.size()); ++i) {
        double y = 0.0;
        if (!markerY(i, y))
            continue;
        // Example with a width of 200 (centre x 145) and a marker at y: a point at (150, y+8)
        // gives 25+64 = 89, a hit; a point at (152, y+8) gives 49+64 = 113, a miss.
        const double dx = p.x() - cx;
        const double dy = p.y() - y;
        // Just under 100: closer than ten pixels.
        if (dx * dx + dy * dy < 99.99999999999999)
            hovered = i;
    }
    return hovered;
}

void WidgetThreshold::mousePressEvent(QMouseEvent* event)
{
    // Any button selects, but only the left button starts a drag.
    if (event->button() == Qt::LeftButton)
        mDrag = true;
    mHovered = findHovered(event->position());
    // The selection follows the hover, so a press away from every marker sets -1 and deselects.
    mSelected = mHovered;
    if (mSelected > 0) {
        // valueFromPos takes the distance from the bottom edge, so values grow upward. The value
        // under the cursor and the marker's threshold are both kept from the press, so that a move
        // can apply an offset.
        mPressValue = valueFromPos(height() - roundedPosition(event->position()).y());
        mPressThreshold = mThreshold.values[mSelected].threshold;
    }
    update();
    emit signalSelected(mSelected);
}

void WidgetThreshold::mouseMoveEvent(QMouseEvent* event)
{
    mHovered = findHovered(event->position());
    if (mDrag && mSelected > 0) {
        const double now = valueFromPos(height() - roundedPosition(event->position()).y());
        // The emitted threshold is the threshold at the press plus the value travelled since the
        // press, so the marker does not jump to the cursor. Example: a press at value 4.0 on a
        // threshold of 5.0, then a move to value 4.5, emits 5.5. The table itself is not written
        // here.
        emit signalThreshold(mPressThreshold + now - mPressValue);
    }
    update();
}

void WidgetThreshold::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing any other button leaves a left-button drag running.
    if (event->button() == Qt::LeftButton)
        mDrag = false;
}

void WidgetThreshold::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Leaving the widget clears the hover and ends the drag, so a release outside the widget
    // cannot leave the drag stuck on.
    mHovered = -1;
    mDrag = false;
    update();
}

void WidgetThreshold::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const int w = width();
    for (int i = 1; i < static_cast<int>(mThreshold.values.size()); ++i) {
        double y = 0.0;
        // Markers off the widget would only reach the painter as huge numbers.
        if (!markerY(i, y) || y < -10.0 || y > height() + 10.0)
            continue;
        const QColor hot(255, 100, 100);
        // The outline is red on the hovered marker and grey elsewhere; the fill is red only on the
        // selected marker.
        painter.setPen(QPen(i == mHovered ? hot : QColor(150, 150, 150), 2));
        painter.setBrush(i == mSelected ? QBrush(hot) : QBrush(Qt::NoBrush));
        // The tip points left at width minus 60, and the base runs from y-7 to y+7 at width minus
        // 50. The label starts just right of the base, with its baseline 4 pixels below the
        // marker's y.
        const QPolygonF triangle({QPointF(w - kMarkerStrip, y), QPointF(w - 50, y + 7), QPointF(w - 50, y - 7)});
        painter.drawPolygon(triangle);
        painter.drawText(QPointF(w - 48, y + 4), QString("%1").arg(mThreshold.values[i].threshold));
    }
}

} // namespace Quarn2D
