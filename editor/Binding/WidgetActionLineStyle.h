// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Line Style action: stroke ids from a threshold table.
#pragma once

#include "WidgetActionThresholdPage.h"

namespace Quarn2D {

class WidgetActionLineStyle : public WidgetActionThresholdPage
{
    Q_OBJECT

public:
    explicit WidgetActionLineStyle(QWidget* parent);

    void updateDialog() override;

protected:
    ActionThreshold table() const override;
    void storeTable(const ActionThreshold& threshold) override;
};

} // namespace Quarn2D
