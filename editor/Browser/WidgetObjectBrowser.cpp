// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetObjectBrowser.h"

namespace Quarn2D {

WidgetObjectBrowser::WidgetObjectBrowser(QWidget* parent, bool /*dock*/)
    : QWidget(parent)
{
}

void WidgetObjectBrowser::update(View* view)
{
    mpView = view;
    mCalls << "update";
}

void WidgetObjectBrowser::updateSelection()
{
    mCalls << "updateSelection";
}

void WidgetObjectBrowser::updateNames()
{
    mCalls << "updateNames";
}

} // namespace Quarn2D
