// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionTranslateNode.h"

#include "Kit/QwtComboBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace Quarn2D {

WidgetActionTranslateNode::WidgetActionTranslateNode(QWidget* parent)
    : QGroupBox(tr("Node Translation"), parent)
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
    mpNode = new QSpinBox(this);
    mpNode->setObjectName("spinNode");
    mpNode->setRange(0, 1000);
    mpNode->setSingleStep(1);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(mpAxis, 0, 0);
    layout->addWidget(mpType, 0, 1);
    layout->addWidget(new QLabel(tr("Node : "), this), 1, 0);
    layout->addWidget(mpNode, 1, 1);
    layout->setRowStretch(2, 1);

    connect(mpAxis, qOverload<int>(&QwtComboBox::signalValueChanged), this,
            &WidgetActionTranslateNode::slotAxis);
    connect(mpType, qOverload<int>(&QwtComboBox::signalValueChanged), this,
            &WidgetActionTranslateNode::slotType);
    connect(mpNode, &QSpinBox::valueChanged, this, &WidgetActionTranslateNode::slotNode);
    updateDialog();
}

void WidgetActionTranslateNode::setAction(SmartPtr<Action> action)
{
    mAction = action;
    updateDialog();
}

void WidgetActionTranslateNode::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    mUpdating = true;
    const ActionParameterTranslateNode p = mAction->actionParameterTranslateNode();
    mpAxis->setValue(p.axis);
    mpType->setValue(p.type);
    mpNode->setValue(p.node);
    mUpdating = false;
}

void WidgetActionTranslateNode::store(const ActionParameterTranslateNode& parameter)
{
    mAction->setActionParameterTranslateNode(parameter);
    updateDialog();
    emit signalChanged();
}

void WidgetActionTranslateNode::slotAxis(int axis)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterTranslateNode p = mAction->actionParameterTranslateNode();
    p.axis = axis;
    store(p);
}

void WidgetActionTranslateNode::slotType(int type)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterTranslateNode p = mAction->actionParameterTranslateNode();
    p.type = type;
    store(p);
}

void WidgetActionTranslateNode::slotNode(int node)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterTranslateNode p = mAction->actionParameterTranslateNode();
    p.node = node;
    store(p);
}

} // namespace Quarn2D
