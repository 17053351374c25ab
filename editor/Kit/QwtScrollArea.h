// SPDX-License-Identifier: GPL-3.0-or-later
// Scroll area that reports each wheel turn and does not scroll while Shift
// is held, so the wheel can drive something else.
#pragma once

#include <QScrollArea>

namespace Quarn2D {

class QwtScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit QwtScrollArea(QWidget* parent = nullptr);

signals:
    void signalWheel(int wheel);

protected:
    void enterEvent(QEnterEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool mShiftHeld = false;
};

} // namespace Quarn2D
