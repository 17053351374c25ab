// SPDX-License-Identifier: GPL-3.0-or-later
// The seven record panels that a property host shows, the dock's sections
// and the "Object Properties" pages alike, and the records they hold.
#pragma once

#include "Model/PropertyEllipse.h"
#include "Model/PropertyFill.h"
#include "Model/PropertyLine.h"
#include "Model/PropertyObject.h"
#include "Model/PropertyPolygon.h"
#include "Model/PropertyRectangle.h"
#include "Model/PropertyText.h"

#include <QObject>

namespace Quarn2D {

class WidgetPropertiesEllipse;
class WidgetPropertiesFill;
class WidgetPropertiesLine;
class WidgetPropertiesObject;
class WidgetPropertiesPolygon;
class WidgetPropertiesRectangle;
class WidgetPropertiesText;

class PropertyPanels
{
public:
    // Refills what depends on the preferences: the text panel's families.
    void fillDialogs();

    // A copy of each panel's record; a setter refills the panel silently.
    PropertyObject propertyObject() const;
    void setPropertyObject(const PropertyObject& property);
    PropertyFill propertyFill() const;
    void setPropertyFill(const PropertyFill& property);
    PropertyLine propertyLine() const;
    void setPropertyLine(const PropertyLine& property);
    PropertyRectangle propertyRectangle() const;
    void setPropertyRectangle(const PropertyRectangle& property);
    PropertyEllipse propertyEllipse() const;
    void setPropertyEllipse(const PropertyEllipse& property);
    PropertyText propertyText() const;
    void setPropertyText(const PropertyText& property);
    PropertyPolygon propertyPolygon() const;
    void setPropertyPolygon(const PropertyPolygon& property);

protected:
    // A panel's edits leave as the host's signal of its record, its undo
    // labels as the host's.
    template <typename Panel, typename Host>
    static Panel* connectPanel(Panel* panel, Host* host, void (Host::*changed)())
    {
        QObject::connect(panel, &Panel::signalChanged, host, changed);
        QObject::connect(panel, &Panel::signalRegisterUndo, host, &Host::signalRegisterUndo);
        QObject::connect(panel, &Panel::signalStartUndo, host, &Host::signalStartUndo);
        QObject::connect(panel, &Panel::signalFinishUndo, host, &Host::signalFinishUndo);
        return panel;
    }

    WidgetPropertiesObject* mpObject = nullptr;
    WidgetPropertiesFill* mpFill = nullptr;
    WidgetPropertiesLine* mpLine = nullptr;
    WidgetPropertiesRectangle* mpRectangle = nullptr;
    WidgetPropertiesEllipse* mpEllipse = nullptr;
    WidgetPropertiesText* mpText = nullptr;
    WidgetPropertiesPolygon* mpPolygon = nullptr;
};

} // namespace Quarn2D
