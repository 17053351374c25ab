// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionFillStyle.h"

namespace Quarn2D {

WidgetActionFillStyle::WidgetActionFillStyle(QWidget* parent) : WidgetActionStylePage(tr("Fill Style"), parent)
{
}

ActionThreshold WidgetActionFillStyle::table() const
{
    // Reads the thresholds from the Fill Style record.
    return mAction->actionParameterFillStyle().thresholds;
}

void WidgetActionFillStyle::storeTable(const ActionThreshold& threshold)
{
    // Reads the whole record first, so only the thresholds are replaced and the other fields are
    // written back unchanged.
    ActionParameterFillStyle p = mAction->actionParameterFillStyle();
    p.thresholds = threshold;
    mAction->setActionParameterFillStyle(p);
}

} // namespace Quarn2D
