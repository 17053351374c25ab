// SPDX-License-Identifier: GPL-3.0-or-later
// A threshold page that is its table alone: the Line Style and Fill Style
// pages, which differ only in the record that holds the table.
#pragma once

#include "WidgetActionThresholdPage.h"

namespace Quarn2D {

class WidgetActionStylePage : public WidgetActionThresholdPage
{
    Q_OBJECT

public:
    void updateDialog() override;

protected:
    WidgetActionStylePage(const QString& title, QWidget* parent);
};

} // namespace Quarn2D
