// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Rotate action: the rotation centre, its axis and how the centre
// is given.
#pragma once

#include "WidgetActionCentre.h"

namespace Quarn2D {

class WidgetActionRotate : public WidgetActionCentre
{
    Q_OBJECT

public:
    explicit WidgetActionRotate(QWidget* parent);

private slots:
    void slotType(int type);

protected:
    Centre centre(const Action& action) const override;
    void setCentre(Action& action, const Centre& centre) const override;
    void fill(const Action& action) override;

private:
    QwtComboBox* mpType = nullptr;
};

} // namespace Quarn2D
