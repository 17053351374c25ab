// SPDX-License-Identifier: GPL-3.0-or-later
// Wheel, keys, drag and links of the page view.
#include "PdfView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace Quarn2D {

// Without Ctrl held, each wheel turn scrolls by a fixed 60 pixels, a positive turn passing -60 to
// moveSlider. With Ctrl held, it zooms instead.
void PdfView::slotWheel(int wheel)
{
    if (!mCtrlHeld) {
        // A turn with no vertical part scrolls down.
        moveSlider(wheel > 0 ? -60 : 60);
        return;
    }
    // Each turn scales the zoom by 5 %: two forward turns from 1.0 give 1.05 and then 1.1025. Past
    // the clamp, 4.0 stays at 4.0.
    mZoom *= wheel > 0 ? 1.05 : 1.0 / 1.05;
    mZoom = std::clamp(mZoom, 0.25, 4.0);
    mZoomMode = ZoomFactor;
    calcGeometry();
    updatePages(false);
    // Starting the running timer again restarts it, so its timeout comes 200 ms after the last
    // turn of a run of turns.
    mpTimer->start(200);
    emit signalZoomChanged(mZoom);
}

void PdfView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    calcGeometry();
    updatePages(false);
    // As with the wheel, a run of resize events fires the timer only once, 100 ms after the last
    // one.
    mpTimer->start(100);
}

void PdfView::keyPressEvent(QKeyEvent* event)
{
    // slotWheel reads this flag to choose between zooming and scrolling.
    if (event->key() == Qt::Key_Control)
        mCtrlHeld = true;
    QWidget::keyPressEvent(event);
}

void PdfView::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Control)
        mCtrlHeld = false;
    QWidget::keyReleaseEvent(event);
}

void PdfView::mouseMoveEvent(QMouseEvent* event)
{
    setFocus(Qt::OtherFocusReason);
    const QPoint point = event->position().toPoint();
    // Cleared first, so it holds a page only while the pointer is over a link; a press reads it.
    mLinkTarget = -1;
    setCursor(calcLinks(point) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (mDragging) {
        // The delta is the previous y minus the current one: a 30 px move down passes -30, the
        // same sign as a forward wheel turn.
        moveSlider(mLastDragY - point.y());
        mLastDragY = point.y();
    }
}

void PdfView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // One override per drag, so the release restores exactly what it set.
    if (!mDragging)
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    mDragging = true;
    mLastDragY = event->position().toPoint().y();
    if (mLinkTarget >= 0)
        setCurrentPage(static_cast<unsigned int>(mLinkTarget - 1));
}

void PdfView::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the release that ends a drag restores the cursor, pairing it with the one override set
    // by the press.
    if (event->button() != Qt::LeftButton || !mDragging)
        return;
    mDragging = false;
    QApplication::restoreOverrideCursor();
}

// The first visible label whose pixmap contains the point decides the result: the search stops
// there, hit or miss.
bool PdfView::calcLinks(const QPoint& point)
{
    const QPoint inContent = mpContent->mapFrom(this, point);
    for (const PageSlot& slot : mSlots) {
        if (slot.label->isHidden())
            continue;
        const QPixmap pixmap = slot.label->pixmap();
        if (pixmap.isNull())
            continue;
        const QPoint inLabel = slot.label->mapFrom(mpContent, inContent);
        const int pw = pixmap.width();
        const int ph = pixmap.height();
        // The pixmap is centred in a label that may be larger than it.
        const int x = inLabel.x() - (slot.label->width() - pw) / 2;
        // For example, a 400-wide pixmap in a 500-wide label is offset by 50, so a point at 250
        // gives x = 200 and fx = 0.5.
        const int y = inLabel.y() - std::max(0, slot.label->height() - ph) / 2;
        if (x < 0 || x > pw || y < 0 || y > ph)
            continue;
        const auto links = mLinks.find(slot.shownPage);
        // A page with no entry in mLinks has no links, so the search ends with false.
        if (links == mLinks.end())
            return false;
        const double fx = double(x) / pw;
        const double fy = double(y) / ph;
        for (const PageLink& link : links->second) {
            if (fx >= link.area.left() && fx <= link.area.right()
                && fy >= link.area.top() && fy <= link.area.bottom()) {
                mLinkTarget = link.page;
                return true;
            }
        }
        return false;
    }
    return false;
}

} // namespace Quarn2D
