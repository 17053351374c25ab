// SPDX-License-Identifier: GPL-3.0-or-later
#include "QwtCheckBox.h"

namespace Quarn2D {

QwtCheckBox::QwtCheckBox(QWidget* parent) : QCheckBox(parent)
{
    // Both constructors connect this, so every state change, whether by the user or by code,
    // reaches slotStateChanged.
    connect(this, &QCheckBox::stateChanged, this, &QwtCheckBox::slotStateChanged);
}

QwtCheckBox::QwtCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::stateChanged, this, &QwtCheckBox::slotStateChanged);
}

void QwtCheckBox::setChecked(bool checked)
{
    setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void QwtCheckBox::slotStateChanged(int state)
{
    // A partially checked state is reported as unchecked.
    const bool checked = state == Qt::Checked;
    emit signalValueChanged(checked);
    emit signalValueChanged(mId, checked);
}

} // namespace Quarn2D
