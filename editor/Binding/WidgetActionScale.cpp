// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionScale.h"

#include "Kit/QwtComboBox.h"

namespace Quarn2D {

WidgetActionScale::WidgetActionScale(QWidget* parent)
    : WidgetActionCentre(tr("Scaling"), tr("Scale Center"), tr("Axis of scaling"), parent)
{
    // List order and codes differ: both planar axes together come third.
    axisCombo()->addItem(tr("X-Axis"), 0);
    axisCombo()->addItem(tr("Y-Axis"), 1);
    axisCombo()->addItem(tr("XY-Axis"), 3);
    axisCombo()->addItem(tr("Z-Axis"), 2);
}

WidgetActionCentre::Centre WidgetActionScale::centre(const Action& action) const
{
    // The axis code, including 3 for XY, passes through Centre unchanged in both directions.
    const ActionParameterScale p = action.actionParameterScale();
    return {p.cx, p.cy, p.cz, p.axis};
}

void WidgetActionScale::setCentre(Action& action, const Centre& centre) const
{
    // Reads the stored record first, so fields other than the centre and axis are written back as
    // they were.
    ActionParameterScale p = action.actionParameterScale();
    p.cx = centre.cx;
    p.cy = centre.cy;
    p.cz = centre.cz;
    p.axis = centre.axis;
    action.setActionParameterScale(p);
}

} // namespace Quarn2D
