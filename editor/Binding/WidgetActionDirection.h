// SPDX-License-Identifier: GPL-3.0-or-later
// The body of the Translate and Translate Node pages: the direction and the
// kind of translation. The pages lay the two lists out, and differ in how
// many kinds they offer and in the record that holds them.
#pragma once

#include "WidgetActionPage.h"

namespace Quarn2D {

class QwtComboBox;

class WidgetActionDirection : public WidgetActionPage
{
    Q_OBJECT

private slots:
    void slotAxis(int axis);
    void slotType(int type);

protected:
    struct Direction
    {
        int axis = 0;
        int type = 0;
    };

    // The type list offers the first typeCount kinds.
    WidgetActionDirection(const QString& title, int typeCount, QWidget* parent);

    virtual Direction direction(const Action& action) const = 0;
    virtual void setDirection(Action& action, const Direction& direction) const = 0;
    void fill(const Action& action) override;

    QwtComboBox* axisCombo() const { return mpAxis; }
    QwtComboBox* typeCombo() const { return mpType; }

private:
    QwtComboBox* mpAxis = nullptr;
    QwtComboBox* mpType = nullptr;
};

} // namespace Quarn2D
