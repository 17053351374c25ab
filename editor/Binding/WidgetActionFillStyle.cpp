// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionFillStyle.h"

#include "WidgetButtonThreshold.h"

#include <QGridLayout>
#include <QLabel>

namespace Quarn2D {

WidgetActionFillStyle::WidgetActionFillStyle(QWidget* parent) : WidgetActionThresholdPage(tr("Fill Style"), parent)
{
    mpGrid->addWidget(new QLabel(tr("Threshold"), this), 0, 0);
    mpGrid->addWidget(mpPreview, 0, 1);
    mpGrid->setRowStretch(2, 1);
    updateDialog();
}

ActionThreshold WidgetActionFillStyle::table() const
{
    return mAction->actionParameterFillStyle().thresholds;
}

void WidgetActionFillStyle::storeTable(const ActionThreshold& threshold)
{
    ActionParameterFillStyle p = mAction->actionParameterFillStyle();
    p.thresholds = threshold;
    mAction->setActionParameterFillStyle(p);
}

void WidgetActionFillStyle::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    mUpdating = true;
    updatePreview();
    mUpdating = false;
}

} // namespace Quarn2D
