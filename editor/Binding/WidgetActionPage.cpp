// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionPage.h"

namespace Quarn2D {

WidgetActionPage::WidgetActionPage(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    setEnabled(false);
}

void WidgetActionPage::setAction(SmartPtr<Action> action)
{
    mAction = action;
    updateDialog();
}

void WidgetActionPage::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    mUpdating = true;
    fill(*mAction);
    mUpdating = false;
}

void WidgetActionPage::changed()
{
    updateDialog();
    emit signalChanged();
}

} // namespace Quarn2D
