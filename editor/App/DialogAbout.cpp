// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogAbout.h"

namespace Quarn2D {

DialogAbout::DialogAbout(QWidget* parent)
    : QDialog(parent)
{
}

} // namespace Quarn2D
