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

void DialogMain::slotBackup()
{
}

void DialogMain::slotZoomValue(const QString& /*text*/)
{
}

void DialogMain::slotCloseActiveTab()
{
}

void DialogMain::slotCloseAllTabs()
{
}

void DialogMain::slotObjectChanged()
{
}

void DialogMain::slotFillChanged()
{
}

void DialogMain::slotLineChanged()
{
}

void DialogMain::slotRectangleChanged()
{
}

void DialogMain::slotEllipseChanged()
{
}

void DialogMain::slotTextChanged()
{
}

void DialogMain::slotPolygonChanged()
{
}

void DialogMain::slotName(const QString& /*name*/)
{
}

void DialogMain::slotX(double /*value*/)
{
}

void DialogMain::slotY(double /*value*/)
{
}

void DialogMain::slotZ(double /*value*/)
{
}

void DialogMain::slotWidth(double /*value*/)
{
}

void DialogMain::slotHeight(double /*value*/)
{
}

} // namespace Quarn2D
