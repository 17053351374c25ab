// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtTreeWidget.h"

namespace Quarn2D {

QwtTreeWidget::QwtTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
}

void QwtTreeWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The whole viewport repaints so that the area of the previous hover is cleared too.
    viewport()->update();
    QTreeWidget::mouseMoveEvent(event);
}

void QwtTreeWidget::leaveEvent(QEvent* event)
{
    // Clearing it keeps an old item tip from showing when the mouse comes back.
    setToolTip(QString());
    viewport()->update();
    QTreeWidget::leaveEvent(event);
}

} // namespace Quarn2D
