// SPDX-License-Identifier: GPL-3.0-or-later
// "Object Actions": the object browser beside the page of the selected
// action and its mapping panels, with New, Delete, Move Up and Move Down.
// Edits notify the view with NotifyView and mark it edited.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"
#include "Model/Object.h"

#include <QDialog>

#include <functional>
#include <map>

class QStackedWidget;

namespace Quarn2D {

class QwtToolButton;
class View;
class WidgetActionParameter;
class WidgetObjectBrowser;

class DialogAction : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAction(QWidget* parent);

    // Shows this view (null for none). Another view first drops the current
    // object and action, so nothing of the old view stays reachable.
    void update(View* view);
    void updateSelection();
    void updateNames();
    void checkSelection();
    void updateControls();

    View* view() const { return mView; }
    SmartPtr<Object> currentObject() const { return mObject; }
    SmartPtr<Action> currentAction() const { return mAction; }
    WidgetObjectBrowser* browser() const { return mpBrowser; }
    QStackedWidget* stack() const { return mpStack; }
    // The stack's blank page, current while no action has a page.
    QWidget* noPage() const { return mpNoPage; }
    WidgetActionParameter* inputPanel() const { return mpInput; }
    WidgetActionParameter* outputPanel() const { return mpOutput; }

public slots:
    void slotActionNew();
    void slotActionDelete();
    void slotActionUp();
    void slotActionDown();
    void slotChanged();

signals:
    void selectionChanged();
    // Kept for the main window's connection; edits travel as NotifyView.
    void signalChanged();

private:
    template <typename Page>
    void addPage(Page* page);
    // The page of an action type, null for a type without one.
    QWidget* pageOf(int type) const;
    void setPagesAction(SmartPtr<Action> action);
    // Reports an edit: NotifyView, then the edited flag.
    void edited();

    View* mView = nullptr;
    SmartPtr<Object> mObject;
    SmartPtr<Action> mAction;
    WidgetObjectBrowser* mpBrowser = nullptr;
    QwtToolButton* mpNew = nullptr;
    QwtToolButton* mpDelete = nullptr;
    QwtToolButton* mpUp = nullptr;
    QwtToolButton* mpDown = nullptr;
    WidgetActionParameter* mpInput = nullptr;
    WidgetActionParameter* mpOutput = nullptr;
    QStackedWidget* mpStack = nullptr;
    QWidget* mpNoPage = nullptr;
    // Each page's setAction, by page.
    std::map<QWidget*, std::function<void(SmartPtr<Action>)>> mPages;
    std::map<int, QWidget*> mPageOfType;
};

} // namespace Quarn2D
