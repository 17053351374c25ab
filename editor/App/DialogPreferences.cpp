// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogPreferences.h"

namespace Quarn2D {

DialogPreferences::DialogPreferences(QWidget* parent)
    : QDialog(parent)
{
}

} // namespace Quarn2D
