// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionLineStyle.h"

namespace Quarn2D {

WidgetActionLineStyle::WidgetActionLineStyle(QWidget* parent) : WidgetActionStylePage(tr("Line Style"), parent)
{
}

ActionThreshold WidgetActionLineStyle::table() const
{
    // Reads the thresholds from the Line Style record.
    return mAction->actionParameterLineStyle().thresholds;
}

void WidgetActionLineStyle::storeTable(const ActionThreshold& threshold)
{
    // Reads the whole record first, so only the thresholds are replaced and the other fields are
    // written back unchanged.
    ActionParameterLineStyle p = mAction->actionParameterLineStyle();
    p.thresholds = threshold;
    mAction->setActionParameterLineStyle(p);
}

} // namespace Quarn2D
