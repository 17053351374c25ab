// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Translate Node action: the direction, the kind of translation and
// the polygon point that moves.
#pragma once

#include "WidgetActionDirection.h"

class QSpinBox;

namespace Quarn2D {

class WidgetActionTranslateNode : public WidgetActionDirection
{
    Q_OBJECT

public:
    explicit WidgetActionTranslateNode(QWidget* parent);

private slots:
    void slotNode(int node);

protected:
    Direction direction(const Action& action) const override;
    void setDirection(Action& action, const Direction& direction) const override;
    void fill(const Action& action) override;

private:
    QSpinBox* mpNode = nullptr;
};

} // namespace Quarn2D
