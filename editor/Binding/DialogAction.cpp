// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogAction.h"

namespace Quarn2D {

DialogAction::DialogAction(QWidget* parent)
    : QDialog(parent)
{
}

void DialogAction::update(View* view)
{
    mpView = view;
}

void DialogAction::updateSelection()
{
}

void DialogAction::updateNames()
{
}

} // namespace Quarn2D
