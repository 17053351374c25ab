// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertiesEllipse.h"

#include "GeometryFields.h"
#include "Kit/QwtDoubleSpinBox.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace Quarn2D {

WidgetPropertiesEllipse::WidgetPropertiesEllipse(QWidget* parent) : WidgetPropertiesPanel(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    // Six captions take rows 0 and 2, so the first four fields go on row 1 and the two angles on
    // row 3, each under its caption.
    addCaptions(grid, this,
                {tr("Width"), tr("Height"), tr("Inner Width"), tr("Inner Height"), tr("A1"), tr("A2")});
    // Outer sizes start at 1, inner sizes may be 0, and both angles run from 0 to 360.
    mpWidth = sizeBox(this, "width", 1.0, 100000.0);
    mpHeight = sizeBox(this, "height", 1.0, 100000.0);
    mpWidthInner = sizeBox(this, "widthInner", 0.0, 100000.0);
    mpHeightInner = sizeBox(this, "heightInner", 0.0, 100000.0);
    mpA1 = sizeBox(this, "a1", 0.0, 360.0);
    mpA2 = sizeBox(this, "a2", 0.0, 360.0);
    grid->addWidget(mpWidth, 1, 0);
    grid->addWidget(mpHeight, 1, 1);
    grid->addWidget(mpWidthInner, 1, 2);
    grid->addWidget(mpHeightInner, 1, 3);
    grid->addWidget(mpA1, 3, 0);
    grid->addWidget(mpA2, 3, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    // qOverload picks the double form of the overloaded value signal, so one pointer serves all
    // six connections.
    const auto changed = qOverload<double>(&QwtDoubleSpinBox::signalValueChanged);
    connect(mpWidth, changed, this, &WidgetPropertiesEllipse::slotWidth);
    connect(mpHeight, changed, this, &WidgetPropertiesEllipse::slotHeight);
    connect(mpWidthInner, changed, this, &WidgetPropertiesEllipse::slotWidthInner);
    connect(mpHeightInner, changed, this, &WidgetPropertiesEllipse::slotHeightInner);
    connect(mpA1, changed, this, &WidgetPropertiesEllipse::slotA1);
    connect(mpA2, changed, this, &WidgetPropertiesEllipse::slotA2);

    // Fills the boxes from the default record under the updating flag, so building the panel
    // records no edit.
    updateDialog();
}

void WidgetPropertiesEllipse::setPropertyEllipse(const PropertyEllipse& property)
{
    mProperty = property;
    updateDialog();
}

void WidgetPropertiesEllipse::updateDialog()
{
    // While the flag is up, edit drops every value signal, so a refill never reaches startChange.
    mUpdating = true;
    mpWidth->setValue(mProperty.width);
    mpHeight->setValue(mProperty.height);
    mpWidthInner->setValue(mProperty.widthInner);
    mpHeightInner->setValue(mProperty.heightInner);
    mpA1->setValue(mProperty.a1);
    mpA2->setValue(mProperty.a2);
    mUpdating = false;
}

// One helper serves all six slots: a member pointer picks the field, so a new box needs only a
// slot that names its field, bit and label.
void WidgetPropertiesEllipse::edit(double PropertyEllipse::*field, unsigned int bit, double value,
                                   const QString& label)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(bit);
    mProperty.*field = value;
    startChange(label);
}

// Example: typing 40 in the width box stores 40 in width under ChangedWidth, with the label
// Ellipse Width.
void WidgetPropertiesEllipse::slotWidth(double value)
{
    edit(&PropertyEllipse::width, PropertyEllipse::ChangedWidth, value, tr("Ellipse Width"));
}

void WidgetPropertiesEllipse::slotHeight(double value)
{
    edit(&PropertyEllipse::height, PropertyEllipse::ChangedHeight, value, tr("Ellipse Height"));
}

void WidgetPropertiesEllipse::slotWidthInner(double value)
{
    edit(&PropertyEllipse::widthInner, PropertyEllipse::ChangedWidthInner, value, tr("Ellipse Inner Width"));
}

void WidgetPropertiesEllipse::slotHeightInner(double value)
{
    edit(&PropertyEllipse::heightInner, PropertyEllipse::ChangedHeightInner, value, tr("Ellipse Inner Height"));
}

void WidgetPropertiesEllipse::slotA1(double value)
{
    edit(&PropertyEllipse::a1, PropertyEllipse::ChangedA1, value, tr("Ellipse A1"));
}

void WidgetPropertiesEllipse::slotA2(double value)
{
    edit(&PropertyEllipse::a2, PropertyEllipse::ChangedA2, value, tr("Ellipse A2"));
}

} // namespace Quarn2D
