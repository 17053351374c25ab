// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetColorButton.h"

namespace Quarn2D {

WidgetColorButton::WidgetColorButton(QWidget* parent)
    : QToolButton(parent)
{
}

void WidgetColorButton::setColor(Color /*color*/)
{
}

} // namespace Quarn2D
