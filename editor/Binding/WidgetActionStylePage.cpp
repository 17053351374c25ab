// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionStylePage.h"

#include "WidgetButtonThreshold.h"

#include <QGridLayout>
#include <QLabel>

namespace Quarn2D {

// Lays out the table-only threshold pages, with a Threshold label and the preview button on row 0
// and row 2 stretching. Its refill only enables the page and redraws the preview. During
// construction mAction is null, so updateDialog disables the page and returns before it reaches
// table().
WidgetActionStylePage::WidgetActionStylePage(const QString& title, QWidget* parent)
    : WidgetActionThresholdPage(title, parent)
{
    mpGrid->addWidget(new QLabel(tr("Threshold"), this), 0, 0);
    mpGrid->addWidget(mpPreview, 0, 1);
    mpGrid->setRowStretch(2, 1);
    updateDialog();
}

void WidgetActionStylePage::updateDialog()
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
