// SPDX-License-Identifier: GPL-3.0-or-later
// The style-file watch and the reactions to the preferences and the status bar.
#include "DialogMain.h"

#include "DialogStatusBar.h"
#include "Quarn.h"
#include "Canvas/QuarnWidget.h"
#include "Panels/DialogProperties.h"
#include "Panels/WidgetProperties.h"
#include "View/View.h"

#include <QFileInfo>

namespace Quarn2D {

void DialogMain::slotCheckStyle()
{
    // A missing file has an invalid time: one reinstall of whatever the
    // handler keeps, then nothing until the file is back.
    const QDateTime time = QFileInfo(mStyleFile).lastModified();
    if (mStyleSeen && time == mStyleTime)
        return;
    mStyleSeen = true;
    mStyleTime = time;
    Quarn::loadStyleFile(mStyleFile);
}

void DialogMain::slotPreferences()
{
    if (mpWidgetProperties)
        mpWidgetProperties->fillDialogs();
    mpProperties->fillDialogs();
    initBackup();
}

void DialogMain::slotPreferencesView()
{
    mpStatusBar->setView(currentView());
    if (QuarnWidget* widget = currentWidget())
        widget->updateGrid();
    if (View* view = currentView())
        view->setEdited(true);
}

void DialogMain::slotStatusBar()
{
    update(nullptr, NotifyView);
    if (QuarnWidget* widget = currentWidget())
        widget->update();
    if (View* view = currentView())
        view->setEdited(true);
}

} // namespace Quarn2D
