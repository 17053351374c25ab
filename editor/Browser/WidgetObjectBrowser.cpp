// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetObjectBrowser.h"

namespace Quarn2D {

WidgetObjectBrowser::WidgetObjectBrowser(QWidget* parent, bool /*dock*/)
    : QWidget(parent)
{
}

void WidgetObjectBrowser::update(View* /*view*/)
{
}

void WidgetObjectBrowser::updateSelection()
{
}

void WidgetObjectBrowser::updateNames()
{
}

} // namespace Quarn2D
