// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogHelp.h"

namespace Quarn2D {

DialogHelp::DialogHelp(QWidget* parent)
    : QDialog(parent)
{
}

} // namespace Quarn2D
