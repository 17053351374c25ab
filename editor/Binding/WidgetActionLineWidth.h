// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Line Width action: widths from a threshold table, or the value itself.
#pragma once

#include "WidgetActionThresholdPage.h"


namespace Quarn2D {

class QwtButtonGroup;

class WidgetActionLineWidth : public WidgetActionThresholdPage
{
    Q_OBJECT

public:
    explicit WidgetActionLineWidth(QWidget* parent);

    void updateDialog() override;

private slots:
    void slotType(int type);

protected:
    ActionThreshold table() const override;
    void storeTable(const ActionThreshold& threshold) override;

private:
    QwtButtonGroup* mpType = nullptr;
};

} // namespace Quarn2D
