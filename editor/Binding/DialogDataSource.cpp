// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogDataSource.h"

namespace Quarn2D {

DialogDataSource::DialogDataSource(QWidget* parent)
    : QDialog(parent)
{
}

void DialogDataSource::update(View* view)
{
    mpView = view;
    mCalls << "update";
}

} // namespace Quarn2D
