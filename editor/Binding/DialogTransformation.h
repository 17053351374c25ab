// SPDX-License-Identifier: GPL-3.0-or-later
// "Object Transformations": the object browser beside the page of the
// selected transformation, with New, Delete, Move Up and Move Down.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Transformation.h"
#include "Model/Object.h"

#include <QDialog>

class QStackedWidget;

namespace Quarn2D {

class QwtToolButton;
class View;
class WidgetObjectBrowser;
class WidgetTransformationRotate;
class WidgetTransformationScale;

class DialogTransformation : public QDialog
{
    Q_OBJECT

public:
    explicit DialogTransformation(QWidget* parent);

    // Shows this view (null for none). Another view first drops the current
    // object and transformation.
    void update(View* view);
    void updateSelection();
    void updateNames();
    void checkSelection();
    void updateControls();

    View* view() const { return mView; }
    SmartPtr<Object> currentObject() const { return mObject; }
    SmartPtr<Transformation> currentTransformation() const { return mTransformation; }
    WidgetObjectBrowser* browser() const { return mpBrowser; }
    QStackedWidget* stack() const { return mpStack; }
    // The stack's blank page, current while no transformation has a page.
    QWidget* noPage() const { return mpNoPage; }

public slots:
    void slotNew();
    void slotDelete();
    void slotUp();
    void slotDown();
    void slotChanged();

signals:
    void selectionChanged();
    // After a transformation was changed, moved or deleted.
    void signalChanged();

private:
    void setPagesTransformation(SmartPtr<Transformation> transformation);

    View* mView = nullptr;
    SmartPtr<Object> mObject;
    SmartPtr<Transformation> mTransformation;
    WidgetObjectBrowser* mpBrowser = nullptr;
    QwtToolButton* mpNew = nullptr;
    QwtToolButton* mpDelete = nullptr;
    QwtToolButton* mpUp = nullptr;
    QwtToolButton* mpDown = nullptr;
    QStackedWidget* mpStack = nullptr;
    QWidget* mpNoPage = nullptr;
    WidgetTransformationRotate* mpRotate = nullptr;
    WidgetTransformationScale* mpScale = nullptr;
};

} // namespace Quarn2D
