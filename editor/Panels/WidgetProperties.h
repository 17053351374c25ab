// SPDX-License-Identifier: GPL-3.0-or-later
// The dock's property panels, one collapsible section per record kind; each
// panel's edits leave as the host's signal of that record.
#pragma once

#include "Model/PropertyEllipse.h"
#include "Model/PropertyFill.h"
#include "Model/PropertyLine.h"
#include "Model/PropertyObject.h"
#include "Model/PropertyPolygon.h"
#include "Model/PropertyRectangle.h"
#include "Model/PropertyText.h"

#include <QWidget>

namespace Quarn2D {

class WidgetCollapse;
class WidgetPropertiesEllipse;
class WidgetPropertiesFill;
class WidgetPropertiesLine;
class WidgetPropertiesObject;
class WidgetPropertiesPolygon;
class WidgetPropertiesRectangle;
class WidgetPropertiesText;

class WidgetProperties : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetProperties(QWidget* parent);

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

signals:
    void signalObjectChanged();
    void signalFillChanged();
    void signalLineChanged();
    void signalRectangleChanged();
    void signalEllipseChanged();
    void signalTextChanged();
    void signalPolygonChanged();
    // The label of the undo step to register, or to start or extend.
    void signalRegisterUndo(const QString& label);
    void signalStartUndo(const QString& label);
    void signalFinishUndo();

public slots:
    // A fill got its first image: no line and square corners go with it.
    void slotSetImageDefaults();

private:
    template <typename Panel>
    Panel* addSection(const QString& title, void (WidgetProperties::*changed)());

    WidgetPropertiesObject* mpObject = nullptr;
    WidgetPropertiesFill* mpFill = nullptr;
    WidgetPropertiesLine* mpLine = nullptr;
    WidgetPropertiesRectangle* mpRectangle = nullptr;
    WidgetPropertiesEllipse* mpEllipse = nullptr;
    WidgetPropertiesText* mpText = nullptr;
    WidgetPropertiesPolygon* mpPolygon = nullptr;
};

} // namespace Quarn2D
