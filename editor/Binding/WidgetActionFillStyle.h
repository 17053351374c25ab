// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Fill Style action: fill-pattern ids from a threshold table.
#pragma once

#include "WidgetActionThresholdPage.h"

namespace Quarn2D {

class WidgetActionFillStyle : public WidgetActionThresholdPage
{
    Q_OBJECT

public:
    explicit WidgetActionFillStyle(QWidget* parent);

    void updateDialog() override;

protected:
    ActionThreshold table() const override;
    void storeTable(const ActionThreshold& threshold) override;
};

} // namespace Quarn2D
