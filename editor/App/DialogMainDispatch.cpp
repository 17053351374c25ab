// SPDX-License-Identifier: GPL-3.0-or-later
// The one dispatcher of command ids: menus, tool bars, the status bar, the
// canvases and the object browser all end up here.
#include "DialogMain.h"

#include "Canvas/QuarnWidget.h"
#include "View/View.h"

#include <QAction>

namespace Quarn2D {

void DialogMain::slotToolButtonRelease(int id, QAction* action)
{
    (void)action;
    switch (id) {
    default:
        // Ids without an effect, and those outside 0..133.
        break;
    }
}

void DialogMain::slotToolButtonPress(int id)
{
    (void)id;
}

void DialogMain::slotAddTab()
{
    slotToolButtonRelease(0, nullptr);
}

void DialogMain::slotDialogAction()
{
}

void DialogMain::slotDialogTransformation()
{
}

} // namespace Quarn2D
