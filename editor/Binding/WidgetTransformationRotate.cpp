// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetTransformationRotate.h"

namespace Quarn2D {

// The slider counts tenths of a degree.
WidgetTransformationRotate::WidgetTransformationRotate(QWidget* parent)
    : WidgetTransformationAxis(tr("Rotation"), 0, 3600, tr("Axis of rotation"), parent)
{
}

// Reads the axis from the rotation's parameter record.
int WidgetTransformationRotate::axis(const Transformation& transformation) const
{
    return transformation.transformationParameterRotate().axis;
}

void WidgetTransformationRotate::setAxis(Transformation& transformation, int axis) const
{
    // Reads the whole record, changes only the axis and writes the record back, so the record's
    // other fields keep their values.
    TransformationParameterRotate p = transformation.transformationParameterRotate();
    p.axis = axis;
    transformation.setTransformationParameterRotate(p);
}

} // namespace Quarn2D
