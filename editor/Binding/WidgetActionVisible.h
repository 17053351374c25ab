// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Visible action: visible flags from a threshold table, or visible
// when the value equals a number.
#pragma once

#include "WidgetActionThresholdPage.h"

class QSpinBox;

namespace Quarn2D {

class QwtButtonGroup;

class WidgetActionVisible : public WidgetActionThresholdPage
{
    Q_OBJECT

public:
    explicit WidgetActionVisible(QWidget* parent);

    void updateDialog() override;

private slots:
    void slotType(int type);
    void slotValue(int value);

protected:
    ActionThreshold table() const override;
    void storeTable(const ActionThreshold& threshold) override;

private:
    QwtButtonGroup* mpType = nullptr;
    QSpinBox* mpValue = nullptr;
};

} // namespace Quarn2D
