// SPDX-License-Identifier: GPL-3.0-or-later
// Edit-mode button with three states: off, selected (yellow) and sticky
// (orange, a press on the selected button).
#pragma once

#include <QPalette>
#include <QToolButton>

namespace Quarn2D {

class QwtEditButton : public QToolButton
{
    Q_OBJECT

public:
    enum EState { StateOff = 0, StateSelected = 1, StateSticky = 2 };

    QwtEditButton(QWidget* parent, int id);

    int id() const { return mId; }
    int state() const { return mState; }

public slots:
    // Icon size follows the pixmap.
    void setIcon(const QPixmap& pixmap);
    void setIcon(const QIcon& icon);
    void setState(int state);
    void slotStateChanged(bool checked);

signals:
    void signalSelect(int mode, int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void applyState(int state);

    QPalette mPalettes[3];
    int mState = StateOff;
    int mId;
};

} // namespace Quarn2D
