// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtDoubleSpinBox.h"

namespace Quarn2D {

QwtDoubleSpinBox::QwtDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent)
{
    // valueChanged fires on every keystroke and step. editingFinished fires on Enter or when focus
    // leaves.
    connect(this, &QDoubleSpinBox::valueChanged, this, &QwtDoubleSpinBox::slotValue);
    connect(this, &QDoubleSpinBox::editingFinished, this, &QwtDoubleSpinBox::slotFinished);
}

void QwtDoubleSpinBox::setValue(double value)
{
    // While the box has focus, values set from outside are dropped so they do not overwrite what
    // the user is typing.
    if (hasFocus())
        return;
    QDoubleSpinBox::setValue(value);
}

void QwtDoubleSpinBox::slotValue(double value)
{
    // While mWaitForFinished is set, only slotFinished reports a value.
    if (mWaitForFinished)
        return;
    emit signalValueChanged(value);
    emit signalValueChanged(mId, value);
}

void QwtDoubleSpinBox::slotFinished()
{
    // The value is reported when editing ends, even if it did not change.
    const double current = value();
    emit signalValueChanged(current);
    emit signalValueChanged(mId, current);
}

} // namespace Quarn2D
