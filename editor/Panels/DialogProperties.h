// SPDX-License-Identifier: GPL-3.0-or-later
// The object-properties dialog. PENDING(properties dialog): operations, records and signals only.
#pragma once

#include "Model/PropertyObject.h"
#include "Model/PropertyFill.h"
#include "Model/PropertyLine.h"
#include "Model/PropertyRectangle.h"
#include "Model/PropertyEllipse.h"
#include "Model/PropertyText.h"
#include "Model/PropertyPolygon.h"

#include <QDialog>
#include <QStringList>

namespace Quarn2D {

class View;

class DialogProperties : public QDialog
{
    Q_OBJECT

public:
    explicit DialogProperties(QWidget* parent);

    void update(View* view);
    void updateSelection();
    void updateNames();
    void updateValues();
    // Copies the editor preferences into the controls.
    void fillDialogs();

    // The panel's copy of each record; a setter refills without change signals.
    const PropertyObject& propertyObject() const { return mObject; }
    void setPropertyObject(const PropertyObject& property);
    const PropertyFill& propertyFill() const { return mFill; }
    void setPropertyFill(const PropertyFill& property);
    const PropertyLine& propertyLine() const { return mLine; }
    void setPropertyLine(const PropertyLine& property);
    const PropertyRectangle& propertyRectangle() const { return mRectangle; }
    void setPropertyRectangle(const PropertyRectangle& property);
    const PropertyEllipse& propertyEllipse() const { return mEllipse; }
    void setPropertyEllipse(const PropertyEllipse& property);
    const PropertyText& propertyText() const { return mText; }
    void setPropertyText(const PropertyText& property);
    const PropertyPolygon& propertyPolygon() const { return mPolygon; }
    void setPropertyPolygon(const PropertyPolygon& property);

    // PENDING(properties dialog): the main window's calls so far by method name, in order,
    // and the view last handed in; tests read them until the dialog exists.
    const QStringList& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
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

private:
    View* mpView = nullptr;
    QStringList mCalls;
    PropertyObject mObject;
    PropertyFill mFill;
    PropertyLine mLine;
    PropertyRectangle mRectangle;
    PropertyEllipse mEllipse;
    PropertyText mText;
    PropertyPolygon mPolygon;
};

} // namespace Quarn2D
