// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtComboBox.h"

#include <QKeyEvent>
#include <QStandardItemModel>
#include <QWheelEvent>

namespace Quarn2D {

QwtComboBox::QwtComboBox(QWidget* parent) : QComboBox(parent)
{
    // Strong focus lets the combo take focus by tab and click. It needs focus to get the Shift key
    // events.
    setFocusPolicy(Qt::StrongFocus);
    // activated, not currentIndexChanged: programmatic changes stay silent.
    connect(this, &QComboBox::activated, this, &QwtComboBox::slotIndexChanged);
}

void QwtComboBox::setValue(int value)
{
    // findData gives -1 when no item matches, and index -1 leaves no item current.
    setCurrentIndex(findData(value, Qt::UserRole, Qt::MatchExactly));
}

void QwtComboBox::setValue(const QString& value)
{
    setCurrentIndex(findString(value));
}

int QwtComboBox::findString(const QString& value) const
{
    // The user data is compared as text, exactly and with case.
    return findData(value, Qt::UserRole, Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

void QwtComboBox::setItemEnabled(int value, bool enabled)
{
    setEnabledAt(findData(value, Qt::UserRole, Qt::MatchExactly), enabled);
}

void QwtComboBox::setItemEnabled(const QString& value, bool enabled)
{
    setEnabledAt(findString(value), enabled);
}

void QwtComboBox::setEnabledAt(int index, bool enabled)
{
    auto* items = qobject_cast<QStandardItemModel*>(model());
    // An index of -1 from a failed search stops here.
    if (!items || index < 0)
        return;
    if (QStandardItem* item = items->item(index, modelColumn()))
        item->setEnabled(enabled);
}

void QwtComboBox::slotIndexChanged(int index)
{
    // The same user data is sent three ways. For example, text data "left" sends the int 0, the id
    // with 0, and "left".
    const QVariant data = itemData(index, Qt::UserRole);
    const int value = data.toInt();
    emit signalValueChanged(value);
    emit signalValueChanged(mId, value);
    emit signalValueChanged(data.toString());
}

void QwtComboBox::keyPressEvent(QKeyEvent* event)
{
    // Shift is tracked from key events, which only arrive while the combo has focus.
    if (event->key() == Qt::Key_Shift)
        mShiftHeld = true;
    QComboBox::keyPressEvent(event);
}

void QwtComboBox::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        mShiftHeld = false;
    QComboBox::keyReleaseEvent(event);
}

void QwtComboBox::wheelEvent(QWheelEvent* event)
{
    // The wheel reaches the combo while Shift is held, or at any time when the Shift rule is off.
    if (mShiftHeld || !mWheelOnlyWithShift) {
        QComboBox::wheelEvent(event);
        return;
    }
    // Swallowed: neither the combo nor a scrolling parent sees it.
    event->accept();
}

void QwtComboBox::enterEvent(QEnterEvent* event)
{
    // Focus lets the combo see the Shift key while the mouse is over it.
    setFocus(Qt::OtherFocusReason);
    QComboBox::enterEvent(event);
}

} // namespace Quarn2D
