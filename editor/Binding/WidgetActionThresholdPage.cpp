// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionThresholdPage.h"

#include "DialogThreshold.h"
#include "WidgetButtonThreshold.h"

#include <QGridLayout>

namespace Quarn2D {

// Holds what every threshold page shares: the edited action, a grid for the subclass's widgets, a
// preview button and a threshold editor dialog. Clicking the preview loads the action's table into
// the editor and shows it. Each table the editor sends goes through storeTable, then tableStored
// (by default a full refill), then signalChanged.
WidgetActionThresholdPage::WidgetActionThresholdPage(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    mpGrid = new QGridLayout(this);
    mpGrid->setContentsMargins(5, 5, 5, 5);
    mpGrid->setSpacing(5);
    mpEditor = new DialogThreshold(this);
    mpPreview = new WidgetButtonThreshold(this);
    mpPreview->setObjectName("buttonThreshold");
    connect(mpEditor, &DialogThreshold::signalChanged, this,
            qOverload<ActionThreshold>(&WidgetActionThresholdPage::slotThreshold));
    connect(mpPreview, &QPushButton::clicked, this, qOverload<>(&WidgetActionThresholdPage::slotThreshold));
}

void WidgetActionThresholdPage::setAction(SmartPtr<Action> action)
{
    // Compared before the assignment, because afterwards the two are always equal.
    const bool other = !(action == mAction);
    mAction = action;
    // Left alone, the editor would write one action's table into another.
    if (other && mpEditor->isVisible()) {
        if (mAction.isNull())
            mpEditor->close();
        else
            mpEditor->setValue(table(), mAction->type());
    }
    updateDialog();
}

// Needs a non-null action; both shown refills check it before calling.
void WidgetActionThresholdPage::updatePreview()
{
    mpPreview->setValue(table(), mAction->type());
}

void WidgetActionThresholdPage::slotThreshold()
{
    if (mAction.isNull())
        return;
    mpEditor->setValue(table(), mAction->type());
    mpEditor->show();
}

void WidgetActionThresholdPage::slotThreshold(ActionThreshold threshold)
{
    // mUpdating is set only while a subclass refills, so a table signalled during a refill is not
    // stored.
    if (mUpdating || mAction.isNull())
        return;
    storeTable(threshold);
    tableStored();
    emit signalChanged();
}

void WidgetActionThresholdPage::tableStored()
{
    updateDialog();
}

} // namespace Quarn2D
