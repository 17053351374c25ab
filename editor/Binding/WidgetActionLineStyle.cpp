// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionLineStyle.h"

#include "WidgetButtonThreshold.h"

#include <QGridLayout>
#include <QLabel>

namespace Quarn2D {

WidgetActionLineStyle::WidgetActionLineStyle(QWidget* parent) : WidgetActionThresholdPage(tr("Line Style"), parent)
{
    mpGrid->addWidget(new QLabel(tr("Threshold"), this), 0, 0);
    mpGrid->addWidget(mpPreview, 0, 1);
    mpGrid->setRowStretch(2, 1);
    updateDialog();
}

ActionThreshold WidgetActionLineStyle::table() const
{
    return mAction->actionParameterLineStyle().thresholds;
}

void WidgetActionLineStyle::storeTable(const ActionThreshold& threshold)
{
    ActionParameterLineStyle p = mAction->actionParameterLineStyle();
    p.thresholds = threshold;
    mAction->setActionParameterLineStyle(p);
}

void WidgetActionLineStyle::updateDialog()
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
