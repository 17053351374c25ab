// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetTransformationScale.h"

namespace Quarn2D {

// The slider counts tenths of the factor: 0.1 to 10.
WidgetTransformationScale::WidgetTransformationScale(QWidget* parent)
    : WidgetTransformationAxis(tr("Scaling"), 1, 100, tr("Axis of scaling"), parent)
{
}

// Reads the axis from the scaling's parameter record. The slider's 1 to 100 tenths give factors
// from 0.1 to 10.
int WidgetTransformationScale::axis(const Transformation& transformation) const
{
    return transformation.transformationParameterScale().axis;
}

void WidgetTransformationScale::setAxis(Transformation& transformation, int axis) const
{
    // Reads the whole record, changes only the axis and writes the record back, so the record's
    // other fields keep their values.
    TransformationParameterScale p = transformation.transformationParameterScale();
    p.axis = axis;
    transformation.setTransformationParameterScale(p);
}

} // namespace Quarn2D
