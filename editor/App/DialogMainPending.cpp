// SPDX-License-Identifier: GPL-3.0-or-later
// Slots and operations that the construction connects or the start-up calls
// and whose work comes with the tabs, dispatcher, observer, edit-mode and
// backup code. PENDING(main window): each body is filled where its topic is built.
#include "DialogMain.h"

namespace Quarn2D {

void DialogMain::initBackup()
{
}

void DialogMain::slotBackup()
{
}

} // namespace Quarn2D
