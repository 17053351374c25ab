// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Translate action: the direction and the kind of translation.
#pragma once

#include "WidgetActionDirection.h"

namespace Quarn2D {

class WidgetActionTranslate : public WidgetActionDirection
{
    Q_OBJECT

public:
    explicit WidgetActionTranslate(QWidget* parent);

protected:
    Direction direction(const Action& action) const override;
    void setDirection(Action& action, const Direction& direction) const override;
};

} // namespace Quarn2D
