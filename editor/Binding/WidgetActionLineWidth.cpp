// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionLineWidth.h"

#include "WidgetButtonThreshold.h"
#include "Kit/QwtButtonGroup.h"

#include <QGridLayout>
#include <QRadioButton>

namespace Quarn2D {

WidgetActionLineWidth::WidgetActionLineWidth(QWidget* parent) : WidgetActionThresholdPage(tr("Line Width"), parent)
{
    mpType = new QwtButtonGroup(this);
    mpType->setExclusive(true);
    auto* threshold = new QRadioButton(tr("Threshold"), this);
    auto* value = new QRadioButton(tr("Set to value"), this);
    // Ids 0 and 1 are the stored type codes: 0 uses the threshold table, 1 sets the width to the
    // value.
    mpType->addButton(threshold, 0);
    mpType->addButton(value, 1);
    // Threshold and the preview sit on row 0 and Set to value on row 1. Stretching row 2 keeps
    // both rows at the top.
    mpGrid->addWidget(threshold, 0, 0);
    mpGrid->addWidget(mpPreview, 0, 1);
    mpGrid->addWidget(value, 1, 0);
    mpGrid->setRowStretch(2, 1);

    connect(mpType, &QButtonGroup::idClicked, this, &WidgetActionLineWidth::slotType);
    updateDialog();
}

ActionThreshold WidgetActionLineWidth::table() const
{
    return mAction->actionParameterLineWidth().thresholds;
}

void WidgetActionLineWidth::storeTable(const ActionThreshold& threshold)
{
    ActionParameterLineWidth p = mAction->actionParameterLineWidth();
    p.thresholds = threshold;
    mAction->setActionParameterLineWidth(p);
}

void WidgetActionLineWidth::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    // Stays set across setChecked and updatePreview, so signals they cause are not taken as edits.
    mUpdating = true;
    mpType->setChecked(mAction->actionParameterLineWidth().type);
    updatePreview();
    mUpdating = false;
}

void WidgetActionLineWidth::slotType(int type)
{
    if (mUpdating || mAction.isNull())
        return;
    // Replaces only the type in a copy of the record, then refills so the checked button and the
    // preview follow the stored value.
    ActionParameterLineWidth p = mAction->actionParameterLineWidth();
    p.type = type;
    mAction->setActionParameterLineWidth(p);
    updateDialog();
    emit signalChanged();
}

} // namespace Quarn2D
