// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Scale action: the scaling centre and the axis.
#pragma once

#include "WidgetActionCentre.h"

namespace Quarn2D {

class WidgetActionScale : public WidgetActionCentre
{
    Q_OBJECT

public:
    explicit WidgetActionScale(QWidget* parent);

protected:
    Centre centre(const Action& action) const override;
    void setCentre(Action& action, const Centre& centre) const override;
};

} // namespace Quarn2D
