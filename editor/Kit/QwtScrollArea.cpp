// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtScrollArea.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace Quarn2D {

QwtScrollArea::QwtScrollArea(QWidget* parent) : QScrollArea(parent)
{
}

void QwtScrollArea::enterEvent(QEnterEvent* event)
{
    // Focus lets the area see the Shift key while the mouse is over it.
    setFocus(Qt::OtherFocusReason);
    QScrollArea::enterEvent(event);
}

// Keys go to the plain widget handling, which leaves them to the parent:
// the area itself scrolls by no key.
void QwtScrollArea::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        mShiftHeld = true;
    QWidget::keyPressEvent(event);
}

void QwtScrollArea::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        mShiftHeld = false;
    QWidget::keyReleaseEvent(event);
}

void QwtScrollArea::wheelEvent(QWheelEvent* event)
{
    emit signalWheel(event->angleDelta().y());
    if (!mShiftHeld) {
        QScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
}

} // namespace Quarn2D
