// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtEditButton.h"

#include <QSignalBlocker>

namespace Quarn2D {

namespace {

QPalette tinted(QPalette palette, const QColor& color)
{
    const QBrush brush(color, Qt::SolidPattern);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::Button, brush);
        palette.setBrush(group, QPalette::Light, brush);
    }
    return palette;
}

} // namespace

QwtEditButton::QwtEditButton(QWidget* parent, int id) : QToolButton(parent), mId(id)
{
    mPalettes[StateOff] = palette();
    mPalettes[StateSelected] = tinted(mPalettes[StateOff], QColor(255, 255, 0));
    mPalettes[StateSticky] = tinted(mPalettes[StateOff], QColor(255, 150, 0));
    connect(this, &QToolButton::toggled, this, &QwtEditButton::slotStateChanged);
}

void QwtEditButton::setIcon(const QPixmap& pixmap)
{
    QToolButton::setIcon(QIcon(pixmap));
    setIconSize(pixmap.size());
}

void QwtEditButton::setIcon(const QIcon& icon)
{
    QToolButton::setIcon(icon);
}

// Nothing in the editor calls this. It also brings the checked state in line
// (checked for selected and sticky), so that the next click toggles from
// the state shown; like the other setters of the kit it reports nothing.
// States outside 0..2 are ignored.
void QwtEditButton::setState(int state)
{
    if (state < StateOff || state > StateSticky)
        return;
    {
        const QSignalBlocker blocker(this);
        setChecked(state != StateOff);
    }
    applyState(state);
}

void QwtEditButton::slotStateChanged(bool checked)
{
    applyState(checked ? StateSelected : StateOff);
    emit signalSelect(mState, mId);
}

void QwtEditButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (mState != StateSelected)
        return;
    applyState(StateSticky);
    emit signalSelect(mState, mId);
}

void QwtEditButton::applyState(int state)
{
    mState = state;
    setPalette(mPalettes[state]);
}

} // namespace Quarn2D
