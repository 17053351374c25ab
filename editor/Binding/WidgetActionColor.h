// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Fill Color or Line Color action: colours from a threshold table,
// a gradient between two colours, or one colour component from the value.
#pragma once

#include "WidgetActionThresholdPage.h"

namespace Quarn2D {

class QwtButtonGroup;
class QwtComboBox;
class WidgetColorButton;

class WidgetActionColor : public WidgetActionThresholdPage
{
    Q_OBJECT

public:
    explicit WidgetActionColor(QWidget* parent);

    void updateDialog() override;

private slots:
    void slotType(int type);
    void slotId(int id);
    void slotColor1(Color color);
    void slotColor2(Color color);
    void slotComponent(int component);

protected:
    ActionThreshold table() const override;
    void storeTable(const ActionThreshold& threshold) override;
    void tableStored() override;

private:
    // Stores the record after one field changed and reports it.
    void store(const ActionParameterColor& p);

    QwtButtonGroup* mpType = nullptr;
    QwtComboBox* mpId = nullptr;
    QWidget* mpColors = nullptr;
    WidgetColorButton* mpColor1 = nullptr;
    WidgetColorButton* mpColor2 = nullptr;
    QwtComboBox* mpComponent = nullptr;
};

} // namespace Quarn2D
