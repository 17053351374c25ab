// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionVisible.h"

#include "WidgetButtonThreshold.h"
#include "Kit/QwtButtonGroup.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QSpinBox>

namespace Quarn2D {

// Adds to the threshold page a choice between the table and an equality test. Two exclusive radio
// buttons pick the mode: the preview sits beside Threshold and the value spin box beside Equal to.
// Each slot reads the action's visible parameter, changes one field, writes the parameter back,
// refills and emits signalChanged. table and storeTable expose that parameter's thresholds to the
// base.
WidgetActionVisible::WidgetActionVisible(QWidget* parent) : WidgetActionThresholdPage(tr("Visible"), parent)
{
    mpType = new QwtButtonGroup(this);
    mpType->setExclusive(true);
    auto* threshold = new QRadioButton(tr("Threshold"), this);
    auto* equal = new QRadioButton(tr("Equal to"), this);
    // The button ids 0 and 1 are the values stored in the parameter's type; idClicked passes them
    // to slotType.
    mpType->addButton(threshold, 0);
    mpType->addButton(equal, 1);
    mpValue = new QSpinBox(this);
    mpValue->setObjectName("spinValue");
    // A stored value outside ±1000000000 is shown clamped to these bounds.
    mpValue->setRange(-1000000000, 1000000000);
    mpValue->setSingleStep(1);
    mpGrid->addWidget(threshold, 0, 0);
    mpGrid->addWidget(equal, 1, 0);
    mpGrid->addWidget(mpPreview, 0, 1);
    mpGrid->addWidget(mpValue, 1, 1);
    mpGrid->setRowStretch(2, 1);

    connect(mpType, &QButtonGroup::idClicked, this, &WidgetActionVisible::slotType);
    connect(mpValue, qOverload<int>(&QSpinBox::valueChanged), this, &WidgetActionVisible::slotValue);
    // The action is still null here, so the page starts disabled.
    updateDialog();
}

ActionThreshold WidgetActionVisible::table() const
{
    return mAction->actionParameterVisible().thresholds;
}

void WidgetActionVisible::storeTable(const ActionThreshold& threshold)
{
    // Reading the whole parameter first keeps type and value when only the table changes.
    ActionParameterVisible p = mAction->actionParameterVisible();
    p.thresholds = threshold;
    mAction->setActionParameterVisible(p);
}

void WidgetActionVisible::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    // While this is set, slotValue ignores the valueChanged that setValue below may raise.
    mUpdating = true;
    const ActionParameterVisible p = mAction->actionParameterVisible();
    mpValue->setValue(p.value);
    mpType->setChecked(p.type);
    updatePreview();
    mUpdating = false;
}

void WidgetActionVisible::slotType(int type)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterVisible p = mAction->actionParameterVisible();
    p.type = type;
    mAction->setActionParameterVisible(p);
    updateDialog();
    emit signalChanged();
}

void WidgetActionVisible::slotValue(int value)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterVisible p = mAction->actionParameterVisible();
    p.value = value;
    mAction->setActionParameterVisible(p);
    updateDialog();
    emit signalChanged();
}

} // namespace Quarn2D
