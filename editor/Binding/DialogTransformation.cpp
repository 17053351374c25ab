// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogTransformation.h"

namespace Quarn2D {

DialogTransformation::DialogTransformation(QWidget* parent)
    : QDialog(parent)
{
}

void DialogTransformation::update(View* view)
{
    mpView = view;
}

void DialogTransformation::updateSelection()
{
}

void DialogTransformation::updateNames()
{
}

} // namespace Quarn2D
