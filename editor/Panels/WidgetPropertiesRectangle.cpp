// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertiesRectangle.h"

#include "GeometryFields.h"
#include "Kit/QwtDoubleSpinBox.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Quarn2D {

// Captions go on row 0 and boxes on row 1; through sizeBox, sides take 1 to 100000 and radii 0 to
// 1000.
WidgetPropertiesRectangle::WidgetPropertiesRectangle(QWidget* parent) : WidgetPropertiesPanel(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    addCaptions(grid, this, {tr("Width"), tr("Height"), tr("Rx"), tr("Ry")});
    mpWidth = sizeBox(this, "width", 1.0, 100000.0);
    mpHeight = sizeBox(this, "height", 1.0, 100000.0);
    mpRx = sizeBox(this, "rx", 0.0, 1000.0);
    mpRy = sizeBox(this, "ry", 0.0, 1000.0);
    grid->addWidget(mpWidth, 1, 0);
    grid->addWidget(mpHeight, 1, 1);
    grid->addWidget(mpRx, 1, 2);
    grid->addWidget(mpRy, 1, 3);
    layout->addLayout(grid);
    layout->addStretch(1);

    // One pointer names the double overload once for all four connects.
    const auto changed = qOverload<double>(&QwtDoubleSpinBox::signalValueChanged);
    connect(mpWidth, changed, this, &WidgetPropertiesRectangle::slotWidth);
    connect(mpHeight, changed, this, &WidgetPropertiesRectangle::slotHeight);
    connect(mpRx, changed, this, &WidgetPropertiesRectangle::slotRx);
    connect(mpRy, changed, this, &WidgetPropertiesRectangle::slotRy);

    updateDialog();
}

// The limit is half the side less 0.000001, rounded once, and the smaller of limit and value wins:
// side 100 with 60 gives 49.999999, and with 20 gives 20; the smallest side, 1, allows at most
// 0.499999.
double WidgetPropertiesRectangle::radiusLimit(double side, double value)
{
    // Fused, so the limit is the same on every machine and compiler.
    const double limit = std::fma(side, 0.5, -0.000001);
    return std::min(limit, value);
}

void WidgetPropertiesRectangle::setPropertyRectangle(const PropertyRectangle& property)
{
    mProperty = property;
    updateDialog();
}

// Radii are shown as the record holds them, so a refill replaces a typed radius with its limited
// value.
void WidgetPropertiesRectangle::updateDialog()
{
    mUpdating = true;
    mpWidth->setValue(mProperty.width);
    mpHeight->setValue(mProperty.height);
    mpRx->setValue(mProperty.radiusX);
    mpRy->setValue(mProperty.radiusY);
    mUpdating = false;
}

// Width and height go into the record as typed, and each starts or extends an undo step.
void WidgetPropertiesRectangle::slotWidth(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyRectangle::ChangedWidth);
    mProperty.width = value;
    startChange(tr("Rectangle Width"));
}

void WidgetPropertiesRectangle::slotHeight(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyRectangle::ChangedHeight);
    mProperty.height = value;
    startChange(tr("Rectangle Height"));
}

// The box keeps what was typed; only the record is limited, so the user is
// not fought while typing.
void WidgetPropertiesRectangle::slotRx(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyRectangle::ChangedRadiusX);
    // Limited by the width the record holds now: width 40 with 30 typed stores 19.999999, while
    // the box still shows 30.
    mProperty.radiusX = radiusLimit(mProperty.width, value);
    startChange(tr("Rectangle Rx"));
}

void WidgetPropertiesRectangle::slotRy(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyRectangle::ChangedRadiusY);
    // Ry is limited by the height in the same way.
    mProperty.radiusY = radiusLimit(mProperty.height, value);
    startChange(tr("Rectangle Ry"));
}

} // namespace Quarn2D
