// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Fill Style action: fill-pattern ids from a threshold table.
#pragma once

#include "WidgetActionStylePage.h"

namespace Quarn2D {

class WidgetActionFillStyle : public WidgetActionStylePage
{
    Q_OBJECT

public:
    explicit WidgetActionFillStyle(QWidget* parent);

protected:
    ActionThreshold table() const override;
    void storeTable(const ActionThreshold& threshold) override;
};

} // namespace Quarn2D
