// SPDX-License-Identifier: GPL-3.0-or-later
// The "Object Properties" window: the object browser beside one page per
// property panel; each page's edits leave as the dialog's signal of that record.
#pragma once

#include "Model/PropertyEllipse.h"
#include "Model/PropertyFill.h"
#include "Model/PropertyLine.h"
#include "Model/PropertyObject.h"
#include "Model/PropertyPolygon.h"
#include "Model/PropertyRectangle.h"
#include "Model/PropertyText.h"

#include <QDialog>

class QButtonGroup;
class QStackedWidget;

namespace Quarn2D {

class View;
class WidgetObjectBrowser;
class WidgetPropertiesEllipse;
class WidgetPropertiesFill;
class WidgetPropertiesLine;
class WidgetPropertiesObject;
class WidgetPropertiesPolygon;
class WidgetPropertiesRectangle;
class WidgetPropertiesText;

class DialogProperties : public QDialog
{
    Q_OBJECT

public:
    explicit DialogProperties(QWidget* parent);

    // Hands the view to the browser; null empties it, the pages keep their records.
    void update(View* view);
    void updateSelection();
    void updateNames();
    void updateValues();
    // Refills what depends on the preferences: the text page's families.
    void fillDialogs();

    // A copy of each page's record; a setter refills the page silently.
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

    WidgetObjectBrowser* browser() const { return mpBrowser; }
    // The view last handed to update().
    View* view() const { return mpView; }

signals:
    void selectionChanged();
    void signalChanged();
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
    void slotClose();

private:
    template <typename Panel>
    Panel* addPage(int id, const QString& text, const char* icon, void (DialogProperties::*changed)());

    View* mpView = nullptr;
    WidgetObjectBrowser* mpBrowser = nullptr;
    QButtonGroup* mpPages = nullptr;
    QStackedWidget* mpStack = nullptr;
    WidgetPropertiesObject* mpObject = nullptr;
    WidgetPropertiesFill* mpFill = nullptr;
    WidgetPropertiesLine* mpLine = nullptr;
    WidgetPropertiesRectangle* mpRectangle = nullptr;
    WidgetPropertiesEllipse* mpEllipse = nullptr;
    WidgetPropertiesText* mpText = nullptr;
    WidgetPropertiesPolygon* mpPolygon = nullptr;
};

} // namespace Quarn2D
