// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionRotate.h"

#include "Kit/QwtComboBox.h"

#include <QBoxLayout>

namespace Quarn2D {

WidgetActionRotate::WidgetActionRotate(QWidget* parent)
    : WidgetActionCentre(tr("Rotation"), tr("Rotation Center"), tr("Axis of rotation"), parent)
{
    // The base page's axis list gets codes 0 to 2, which centre and setCentre pass through as the
    // record's axis.
    axisCombo()->addItem(tr("X-Axis"), 0);
    axisCombo()->addItem(tr("Y-Axis"), 1);
    axisCombo()->addItem(tr("Z-Axis"), 2);
    mpType = new QwtComboBox(this);
    mpType->setObjectName("comboType");
    mpType->setToolTip(tr("rotation center position\nrelative/absolute to center"));
    mpType->addItem(tr("Rot. Center relative to size"), 0);
    mpType->addItem(tr("Rot. Center absolute from center"), 1);
    mpType->addItem(tr("Rot. Center absolute"), 2);
    // The type list is appended to the base page's combo row.
    comboRow()->addWidget(mpType);
    connect(mpType, qOverload<int>(&QwtComboBox::signalValueChanged), this, &WidgetActionRotate::slotType);
}

WidgetActionCentre::Centre WidgetActionRotate::centre(const Action& action) const
{
    const ActionParameterRotate p = action.actionParameterRotate();
    // Only the centre coordinates and the axis go to the base page; the type stays with this
    // class.
    return {p.cx, p.cy, p.cz, p.axis};
}

void WidgetActionRotate::setCentre(Action& action, const Centre& centre) const
{
    // Starts from the stored record so the type survives; only the three coordinates and the axis
    // are replaced.
    ActionParameterRotate p = action.actionParameterRotate();
    p.cx = centre.cx;
    p.cy = centre.cy;
    p.cz = centre.cz;
    p.axis = centre.axis;
    action.setActionParameterRotate(p);
}

void WidgetActionRotate::fill(const Action& action)
{
    // Base fields first, then the type. This runs inside the refill guard, so slotType sees no
    // edit from it.
    WidgetActionCentre::fill(action);
    mpType->setValue(action.actionParameterRotate().type);
}

void WidgetActionRotate::slotType(int type)
{
    if (!takesEdits())
        return;
    ActionParameterRotate p = action().actionParameterRotate();
    p.type = type;
    action().setActionParameterRotate(p);
    changed();
}

} // namespace Quarn2D
