// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetProperties.h"

#include "WidgetCollapse.h"
#include "WidgetPropertiesEllipse.h"
#include "WidgetPropertiesFill.h"
#include "WidgetPropertiesLine.h"
#include "WidgetPropertiesObject.h"
#include "WidgetPropertiesPolygon.h"
#include "WidgetPropertiesRectangle.h"
#include "WidgetPropertiesText.h"

#include <QVBoxLayout>

namespace Quarn2D {

namespace {

// Duration in milliseconds of each section's open and close animation.
const int kAnimationMs = 300;

} // namespace

WidgetProperties::WidgetProperties(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The order of these calls sets the order of the sections from top to bottom.
    mpObject = addSection<WidgetPropertiesObject>(tr("Object Properties"), &WidgetProperties::signalObjectChanged);
    mpFill = addSection<WidgetPropertiesFill>(tr("Fill Properties"), &WidgetProperties::signalFillChanged);
    mpLine = addSection<WidgetPropertiesLine>(tr("Line Properties"), &WidgetProperties::signalLineChanged);
    mpRectangle = addSection<WidgetPropertiesRectangle>(tr("Rectangle Properties"),
                                                        &WidgetProperties::signalRectangleChanged);
    mpEllipse = addSection<WidgetPropertiesEllipse>(tr("Ellipse Properties"), &WidgetProperties::signalEllipseChanged);
    mpText = addSection<WidgetPropertiesText>(tr("Text Properties"), &WidgetProperties::signalTextChanged);
    mpPolygon = addSection<WidgetPropertiesPolygon>(tr("Polygon Properties"), &WidgetProperties::signalPolygonChanged);
    // The trailing stretch keeps the sections packed at the top while they collapse.
    layout->addStretch(1);
    // Only the fill panel raises this signal; the host answers by editing the line and rectangle
    // panels.
    connect(mpFill, &WidgetPropertiesFill::signalSetImageDefaults, this, &WidgetProperties::slotSetImageDefaults);
}

template <typename Panel>
Panel* WidgetProperties::addSection(const QString& title, void (WidgetProperties::*changed)())
{
    // layout() returns the box layout the constructor made, so sections can be added only after
    // that layout exists.
    auto* section = new WidgetCollapse(title, kAnimationMs, this);
    auto* panel = new Panel(section);
    connectPanel(panel, this, changed);
    // The panel must be fully built before it is installed, because setContentWidget takes its
    // size hint now as the open height.
    section->setContentWidget(panel);
    layout()->addWidget(section);
    return panel;
}

void WidgetProperties::slotSetImageDefaults()
{
    // Only the fields set here: a record handed in after a selection change
    // carries every bit and would copy the first object's line and size to
    // the whole selection. Both land in the step the fill edit just opened.
    PropertyLine line = mpLine->propertyLine();
    // The setter refills the panel without emitting anything, so the emit that follows is what
    // carries this change to the host.
    line.setLineType(PropertyLine::LineNone);
    line.setChangedProp(PropertyLine::ChangedLineType);
    mpLine->setPropertyLine(line);
    emit signalLineChanged();

    PropertyRectangle rectangle = mpRectangle->propertyRectangle();
    // Radii of zero give the square corners.
    rectangle.radiusX = 0.0;
    rectangle.radiusY = 0.0;
    rectangle.setChangedProp(PropertyRectangle::ChangedRadiusX | PropertyRectangle::ChangedRadiusY);
    mpRectangle->setPropertyRectangle(rectangle);
    emit signalRectangleChanged();
}

} // namespace Quarn2D
