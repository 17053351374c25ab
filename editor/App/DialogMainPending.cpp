// SPDX-License-Identifier: GPL-3.0-or-later
// Slots and operations that the construction connects or the start-up calls
// and whose work comes with the tabs, dispatcher, observer, edit-mode and
// backup code. PENDING(main window): each body is filled where its topic is built.
#include "DialogMain.h"

namespace Quarn2D {

void DialogMain::loadView(const QString& /*path*/)
{
}

void DialogMain::initBackup()
{
}

void DialogMain::update(Model* /*model*/, int /*code*/)
{
}

void DialogMain::slotSelectTab(int /*index*/)
{
}

void DialogMain::slotCloseTab(int /*index*/)
{
}

void DialogMain::slotAddTab()
{
}

void DialogMain::slotAction(QAction* /*action*/)
{
}

void DialogMain::slotSelectionChanged()
{
}

void DialogMain::slotSelectionChangedDataSource()
{
}

void DialogMain::slotObjectChangedD()
{
}

void DialogMain::slotFillChangedD()
{
}

void DialogMain::slotLineChangedD()
{
}

void DialogMain::slotRectangleChangedD()
{
}

void DialogMain::slotEllipseChangedD()
{
}

void DialogMain::slotTextChangedD()
{
}

void DialogMain::slotPolygonChangedD()
{
}

void DialogMain::slotRegisterUndo(const QString& /*label*/)
{
}

void DialogMain::slotStartUndo(const QString& /*label*/)
{
}

void DialogMain::slotFinishUndo()
{
}

void DialogMain::slotTimeoutEditMode()
{
}

void DialogMain::slotBackup()
{
}

} // namespace Quarn2D
