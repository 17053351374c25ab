// SPDX-License-Identifier: GPL-3.0-or-later
// Page of a Rotate transformation: the angle in degrees and the axis.
#pragma once

#include "WidgetTransformationAxis.h"

namespace Quarn2D {

class WidgetTransformationRotate : public WidgetTransformationAxis
{
    Q_OBJECT

public:
    explicit WidgetTransformationRotate(QWidget* parent);

protected:
    int axis(const Transformation& transformation) const override;
    void setAxis(Transformation& transformation, int axis) const override;
};

} // namespace Quarn2D
