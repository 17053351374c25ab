// SPDX-License-Identifier: GPL-3.0-or-later
// What the action pages with their own fields share: the edited action, a
// refill that the fields' echo does not take for an edit, and the report of
// a change.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"

#include <QGroupBox>

namespace Quarn2D {

class WidgetActionPage : public QGroupBox
{
    Q_OBJECT

public:
    // Takes the action (null disables the page) and refills.
    void setAction(SmartPtr<Action> action);
    void updateDialog();

signals:
    void signalChanged();

protected:
    // The page starts disabled, without an action.
    WidgetActionPage(const QString& title, QWidget* parent);

    // Puts the action's record into the fields.
    virtual void fill(const Action& action) = 0;

    // Whether a field's change is the user's edit, with an action to take it.
    bool takesEdits() const { return !mUpdating && !mAction.isNull(); }
    Action& action() const { return *mAction; }
    // Refills and reports after an edit changed the action.
    void changed();

private:
    bool mUpdating = false;
    SmartPtr<Action> mAction;
};

} // namespace Quarn2D
