// SPDX-License-Identifier: GPL-3.0-or-later
// "Object Actions": the object browser beside the page of the selected
// action and its mapping panels, with New, Delete, Move Up and Move Down.
// Edits notify the view with NotifyView and mark it edited.
#pragma once

#include "DialogEntryList.h"
#include "Model/Actions/Action.h"

#include <functional>
#include <map>

namespace Quarn2D {

class WidgetActionParameter;

class DialogAction : public DialogEntryList
{
    Q_OBJECT

public:
    explicit DialogAction(QWidget* parent);

    void checkSelection() override;
    void updateControls() override;

    SmartPtr<Action> currentAction() const { return mAction; }
    WidgetActionParameter* inputPanel() const { return mpInput; }
    WidgetActionParameter* outputPanel() const { return mpOutput; }

public slots:
    void slotActionNew();
    void slotActionDelete();
    void slotActionUp();
    void slotActionDown();
    // Edits travel as NotifyView; signalChanged stays unused but for the
    // main window's connection.
    void slotChanged();

protected:
    void dropEntry() override;
    void showView(View* view) override;
    bool hasEntry() const override { return !mAction.isNull(); }
    bool entryHasPage() const override;

private:
    template <typename Page>
    void addPage(Page* page);
    // The page of an action type, null for a type without one.
    QWidget* pageOf(int type) const;
    void setPagesAction(SmartPtr<Action> action);
    // Reports an edit: NotifyView, then the edited flag.
    void edited();

    SmartPtr<Action> mAction;
    WidgetActionParameter* mpInput = nullptr;
    WidgetActionParameter* mpOutput = nullptr;
    // Each page's setAction, by page.
    std::map<QWidget*, std::function<void(SmartPtr<Action>)>> mPages;
    std::map<int, QWidget*> mPageOfType;
};

} // namespace Quarn2D
