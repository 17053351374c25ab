// SPDX-License-Identifier: GPL-3.0-or-later
// The body of "Object Actions" and "Object Transformations": the object
// browser with New, Delete, Move Up and Move Down beside a stack with a
// page for the selected entry, and a Close button below.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Object.h"

#include <QDialog>

class QStackedWidget;
class QVBoxLayout;

namespace Quarn2D {

class QwtToolButton;
class View;
class WidgetObjectBrowser;

class DialogEntryList : public QDialog
{
    Q_OBJECT

public:
    // Shows this view (null for none). Another view first drops the current
    // object and entry, so nothing of the old view stays reachable.
    void update(View* view);
    void updateSelection();
    void updateNames();
    // Takes the view's selected object and entry and shows the entry's page.
    virtual void checkSelection() = 0;
    virtual void updateControls();

    View* view() const { return mView; }
    SmartPtr<Object> currentObject() const { return mObject; }
    WidgetObjectBrowser* browser() const { return mpBrowser; }
    QStackedWidget* stack() const { return mpStack; }
    // The stack's blank page, current while no entry has a page.
    QWidget* noPage() const { return mpNoPage; }

signals:
    void selectionChanged();
    void signalChanged();

protected:
    DialogEntryList(QWidget* parent, const QString& title, const QString& newText,
                    const QString& deleteText);

    // The right-hand column; addStack() puts the stack into it, the dialog
    // may add its own panels around.
    QVBoxLayout* pane() const { return mpPane; }
    void addStack();

    // Forgets the entry and empties its pages: another view is coming.
    virtual void dropEntry() = 0;
    // After the browser took a view, before the selection is checked.
    virtual void showView(View* view);
    virtual bool hasEntry() const = 0;
    // Whether the selected entry has a page of its own.
    virtual bool entryHasPage() const = 0;

    View* mView = nullptr;
    SmartPtr<Object> mObject;
    WidgetObjectBrowser* mpBrowser = nullptr;
    QwtToolButton* mpNew = nullptr;
    QwtToolButton* mpDelete = nullptr;
    QwtToolButton* mpUp = nullptr;
    QwtToolButton* mpDown = nullptr;
    QStackedWidget* mpStack = nullptr;
    QWidget* mpNoPage = nullptr;

private:
    QVBoxLayout* mpPane = nullptr;
};

} // namespace Quarn2D
