// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogPreferencesView.h"

namespace Quarn2D {

DialogPreferencesView::DialogPreferencesView(QWidget* parent)
    : QDialog(parent)
{
}

} // namespace Quarn2D
