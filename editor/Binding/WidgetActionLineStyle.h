// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Line Style action: stroke ids from a threshold table.
#pragma once

#include "WidgetActionStylePage.h"

namespace Quarn2D {

class WidgetActionLineStyle : public WidgetActionStylePage
{
    Q_OBJECT

public:
    explicit WidgetActionLineStyle(QWidget* parent);

protected:
    ActionThreshold table() const override;
    void storeTable(const ActionThreshold& threshold) override;
};

} // namespace Quarn2D
