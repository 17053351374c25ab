// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Scale transformation: the factor and the axis.
#pragma once

#include "WidgetTransformationAxis.h"

namespace Quarn2D {

class WidgetTransformationScale : public WidgetTransformationAxis
{
    Q_OBJECT

public:
    explicit WidgetTransformationScale(QWidget* parent);

protected:
    int axis(const Transformation& transformation) const override;
    void setAxis(Transformation& transformation, int axis) const override;
};

} // namespace Quarn2D
