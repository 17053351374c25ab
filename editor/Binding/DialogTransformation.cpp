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
    mCalls << "update";
}

void DialogTransformation::updateSelection()
{
    mCalls << "updateSelection";
}

void DialogTransformation::updateNames()
{
    mCalls << "updateNames";
}

} // namespace Quarn2D
