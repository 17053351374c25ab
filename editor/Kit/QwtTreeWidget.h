// SPDX-License-Identifier: GPL-3.0-or-later
// Tree widget that repaints on every mouse move, so item delegates can draw
// hover feedback, and drops its tool tip when the mouse leaves.
#pragma once

#include <QTreeWidget>

namespace Quarn2D {

class QwtTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit QwtTreeWidget(QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace Quarn2D
