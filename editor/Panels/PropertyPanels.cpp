// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyPanels.h"

#include "WidgetPropertiesEllipse.h"
#include "WidgetPropertiesFill.h"
#include "WidgetPropertiesLine.h"
#include "WidgetPropertiesObject.h"
#include "WidgetPropertiesPolygon.h"
#include "WidgetPropertiesRectangle.h"
#include "WidgetPropertiesText.h"

namespace Quarn2D {

// The panel pointers stay null until the host's constructor creates the panels, and neither this
// nor any accessor below checks them, so none of these may be called before that.
void PropertyPanels::fillDialogs()
{
    mpText->fillDialog();
}

// Each getter returns the panel's record by value, so changing the copy does nothing to the panel
// until the copy goes back through the matching setter.
PropertyObject PropertyPanels::propertyObject() const { return mpObject->propertyObject(); }
// Each setter forwards the record as it is to the one panel that owns that kind, and no setter
// touches any other panel.
void PropertyPanels::setPropertyObject(const PropertyObject& property) { mpObject->setPropertyObject(property); }
PropertyFill PropertyPanels::propertyFill() const { return mpFill->propertyFill(); }
void PropertyPanels::setPropertyFill(const PropertyFill& property) { mpFill->setPropertyFill(property); }
PropertyLine PropertyPanels::propertyLine() const { return mpLine->propertyLine(); }
void PropertyPanels::setPropertyLine(const PropertyLine& property) { mpLine->setPropertyLine(property); }
PropertyRectangle PropertyPanels::propertyRectangle() const { return mpRectangle->propertyRectangle(); }
void PropertyPanels::setPropertyRectangle(const PropertyRectangle& property)
{
    mpRectangle->setPropertyRectangle(property);
}
PropertyEllipse PropertyPanels::propertyEllipse() const { return mpEllipse->propertyEllipse(); }
void PropertyPanels::setPropertyEllipse(const PropertyEllipse& property) { mpEllipse->setPropertyEllipse(property); }
PropertyText PropertyPanels::propertyText() const { return mpText->propertyText(); }
void PropertyPanels::setPropertyText(const PropertyText& property) { mpText->setPropertyText(property); }
PropertyPolygon PropertyPanels::propertyPolygon() const { return mpPolygon->propertyPolygon(); }
void PropertyPanels::setPropertyPolygon(const PropertyPolygon& property) { mpPolygon->setPropertyPolygon(property); }

} // namespace Quarn2D
