// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionTranslate.h"

#include "Kit/QwtComboBox.h"

#include <QBoxLayout>

namespace Quarn2D {

WidgetActionTranslate::WidgetActionTranslate(QWidget* parent) : QGroupBox(tr("Translation"), parent)
{
    mpAxis = new QwtComboBox(this);
    mpAxis->setObjectName("comboAxis");
    mpAxis->setToolTip(tr("Direction of translation"));
    mpAxis->addItem(tr("X-Axis"), 0);
    mpAxis->addItem(tr("Y-Axis"), 1);
    mpAxis->addItem(tr("Z-Axis"), 2);
    mpType = new QwtComboBox(this);
    mpType->setObjectName("comboType");
    mpType->setToolTip(tr("Translation type"));
    mpType->addItem(tr("Translate"), 0);
    mpType->addItem(tr("Translate to absolute position"), 1);
    mpType->addItem(tr("Translate relative to own size"), 2);
    mpType->addItem(tr("Translate along path"), 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(mpAxis);
    layout->addWidget(mpType);

    connect(mpAxis, qOverload<int>(&QwtComboBox::signalValueChanged), this, &WidgetActionTranslate::slotAxis);
    connect(mpType, qOverload<int>(&QwtComboBox::signalValueChanged), this, &WidgetActionTranslate::slotType);
    updateDialog();
}

void WidgetActionTranslate::setAction(SmartPtr<Action> action)
{
    mAction = action;
    updateDialog();
}

void WidgetActionTranslate::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    mUpdating = true;
    const ActionParameterTranslate p = mAction->actionParameterTranslate();
    mpAxis->setValue(p.axis);
    mpType->setValue(p.type);
    mUpdating = false;
}

void WidgetActionTranslate::store(const ActionParameterTranslate& parameter)
{
    mAction->setActionParameterTranslate(parameter);
    updateDialog();
    emit signalChanged();
}

void WidgetActionTranslate::slotAxis(int axis)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterTranslate p = mAction->actionParameterTranslate();
    p.axis = axis;
    store(p);
}

void WidgetActionTranslate::slotType(int type)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterTranslate p = mAction->actionParameterTranslate();
    p.type = type;
    store(p);
}

} // namespace Quarn2D
