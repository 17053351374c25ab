// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The status bar: its actions, what toggles write into the current view's
// workspace and what they report, the snap field and the position labels.
#include "App/DialogStatusBar.h"

#include "Kit/QwtLineEdit.h"
#include "Pickers/WidgetColorButton.h"
#include "View/View.h"
#include "View/ViewData.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Quarn2D;

namespace {

// The bar is declared before the spies, so it exists when they connect to it. Every test gets a
// fresh bar and fresh spies.
class DialogStatusBarTest : public testing::Test
{
protected:
    Workspace& workspace(View& view) { return view.data()->mWorkspace; }

    DialogStatusBar bar{nullptr};
    QSignalSpy changed{&bar, &DialogStatusBar::signalChanged};
    QSignalSpy actions{&bar, &DialogStatusBar::signalAction};
};

// Each checkable action and the workspace field it mirrors.
struct Toggle
{
    const char* name;
    int id;
    // Pointer to the workspace's const getter for this field, called through .* on a workspace.
    bool (Workspace::*get)() const;
};

// Seven toggles, whose ids match the checkable rows of ActionsCarryTheirCommandIdsInToolBarOrder.
const Toggle kToggles[] = {
    {"align grid", 25, &Workspace::alignGrid},     {"align helper", 77, &Workspace::alignHelper},
    {"align object", 78, &Workspace::alignObject}, {"grid", 26, &Workspace::gridOn},
    {"ruler", 40, &Workspace::showRuler},          {"workspace", 51, &Workspace::showWorkspace},
    {"helper", 131, &Workspace::showHelper},
};

} // namespace

TEST_F(DialogStatusBarTest, ActionsCarryTheirCommandIdsInToolBarOrder)
{
    // Rows are in tool bar order, so the ids gathered into expected must match the order of the
    // tool bar's action buttons.
    const struct
    {
        int id;
        const char* text;
        const char* toolTip;
        const char* statusTip;
        bool checkable;
    } rows[] = {
        {108, "&Start/Stop View", "Start View", "Start View", false},
        {110, "&Pause View", "Freeze View", "Freeze View", false},
        {25, "Align at &Grid", "Align objects at Grid", "Align Grid", true},
        {77, "Align at &Help Lines", "Align objects at help lines", "Align Helpers", true},
        {78, "Align at other &Objects", "Align at other objects", "Align Objects", true},
        {26, "&Show Grid", "Show Grid", "Show Grid", true},
        {40, "Show Ruler", "Show Ruler", "Show Ruler", true},
        {51, "Show Workspace", "Show Workspace", "Show Workspace", true},
        {131, "Show Helper", "Show Helper", "Show Helper", true},
    };
    QList<int> expected;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        QAction* action = bar.action(row.id);
        ASSERT_NE(action, nullptr);
        // The command id is also stored in the action's data, where the tests that follow read it
        // back from signalAction.
        EXPECT_EQ(action->data().toInt(), row.id);
        EXPECT_EQ(action->text(), row.text);
        EXPECT_EQ(action->toolTip(), row.toolTip);
        EXPECT_EQ(action->statusTip(), row.statusTip);
        EXPECT_EQ(action->isCheckable(), row.checkable);
        EXPECT_FALSE(action->icon().isNull());
        expected.append(row.id);
    }

    // The tool bar: 108, 110, |, colour, |, "Snap ", field, 25, 77, 78, |, 26, 40, 51, 131.
    auto* toolBar = bar.findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    QList<int> ids;
    QStringList kinds;
    // Sorts each tool bar entry into a separator, a button whose default action is that entry, or
    // an embedded widget named by its class, such as WidgetColorButton, QLabel or QwtLineEdit.
    for (QAction* action : toolBar->actions()) {
        auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
        if (action->isSeparator()) {
            kinds << "|";
        } else if (button && button->defaultAction() == action) {
            kinds << "action";
            ids.append(action->data().toInt());
        } else {
            kinds << toolBar->widgetForAction(action)->metaObject()->className();
        }
    }
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(kinds.join(' ').toStdString(), "action action | Quarn2D::WidgetColorButton | QLabel Quarn2D::QwtLineEdit action action "
                               "action | action action action action");
    EXPECT_EQ(bar.snapField()->width(), 50);
}

TEST_F(DialogStatusBarTest, WithoutAViewTogglesOnlyReachTheDispatcher)
{
    // No view is set. Triggering still flips the check and sends signalAction with the action, but
    // sends no signalChanged, since there is no workspace to write.
    QAction* grid = bar.action(26);
    const bool before = grid->isChecked();
    grid->trigger();
    EXPECT_NE(grid->isChecked(), before);
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.at(0).at(0).value<QAction*>(), grid);
    EXPECT_EQ(changed.count(), 0);

    // Snap text and colour changes are silent without a view as well.
    bar.snapField()->setText("7");
    emit bar.colorButton()->signalColorChanged(Color(1, 2, 3, 255));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(DialogStatusBarTest, WithAViewRunCommandsReportTheChangeBeforeTheAction)
{
    View view;
    bar.setView(&view);
    QStringList order;
    // Both signals write into one list, so their relative order can be checked.
    QObject::connect(&bar, &DialogStatusBar::signalChanged, [&] { order << "changed"; });
    QObject::connect(&bar, &DialogStatusBar::signalAction, [&](QAction* action) {
        order << "action " + QString::number(action->data().toInt());
    });
    bar.action(108)->trigger();
    bar.action(110)->trigger();
    // Each run command reports the change before its action: 108 and then 110, each preceded by
    // "changed".
    EXPECT_EQ(order.join(", "), "changed, action 108, changed, action 110");
}

TEST_F(DialogStatusBarTest, TogglesWriteTheirWorkspaceField)
{
    View view;
    bar.setView(&view);
    for (const Toggle& toggle : kToggles) {
        SCOPED_TRACE(toggle.name);
        QAction* action = bar.action(toggle.id);
        // Two rounds write both the checked and the unchecked state, and each trigger sends
        // exactly one change.
        for (int round = 0; round < 2; ++round) {
            const int sent = changed.count();
            action->trigger();
            EXPECT_EQ((workspace(view).*toggle.get)(), action->isChecked());
            EXPECT_EQ(changed.count(), sent + 1);
        }
    }
}

TEST_F(DialogStatusBarTest, SetViewFillsTheControlsWithoutWritingBack)
{
    View first;
    View second;
    workspace(second).setSnapSpace(4.0);
    workspace(second).setAlignGrid(!workspace(second).alignGrid());
    workspace(second).setShowRuler(!workspace(second).showRuler());
    // Every action shows the opposite first, so a field the fill skips shows.
    for (const Toggle& toggle : kToggles)
        bar.action(toggle.id)->setChecked(!(workspace(second).*toggle.get)());

    // Filling copies every toggle field into its action and shows snap space 4.0 as "4", sending
    // neither signal.
    bar.setView(&second);
    for (const Toggle& toggle : kToggles) {
        SCOPED_TRACE(toggle.name);
        EXPECT_EQ(bar.action(toggle.id)->isChecked(), (workspace(second).*toggle.get)());
    }
    EXPECT_EQ(bar.snapField()->text(), "4");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(actions.count(), 0);

    // The user types into the field of the first view, then the view changes.
    bar.setView(&first);
    // Wide enough that the tool bar keeps the field out of its overflow menu.
    bar.resize(1600, 30);
    bar.show();
    bar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bar));
    bar.snapField()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.snapField()->hasFocus(); }));
    bar.snapField()->selectAll();
    QTest::keyClicks(bar.snapField(), "9");
    // Typing writes the value into the current view's workspace at once.
    EXPECT_DOUBLE_EQ(workspace(first).snapSpace(), 9.0);
    const int sent = changed.count();

    // While the field has focus, switching views keeps the typed "9" in the field, does not
    // refresh it, and writes nothing into the second view.
    bar.setView(&second);
    EXPECT_EQ(bar.snapField()->text(), "9");
    EXPECT_DOUBLE_EQ(workspace(second).snapSpace(), 4.0);
    EXPECT_DOUBLE_EQ(workspace(first).snapSpace(), 9.0);
    EXPECT_EQ(changed.count(), sent);

    bar.snapField()->clearFocus();
    // Once focus is gone, setView refreshes the field to the second view's "4".
    bar.setView(&second);
    EXPECT_EQ(bar.snapField()->text(), "4");
    EXPECT_DOUBLE_EQ(workspace(second).snapSpace(), 4.0);
    EXPECT_EQ(changed.count(), sent);
}

TEST_F(DialogStatusBarTest, SnapTextAndColourGoIntoTheWorkspace)
{
    View view;
    bar.setView(&view);
    const struct
    {
        const char* text;
        double snap;
    } rows[] = {{"2.5", 2.5}, {"abc", 0.0}, {"12", 12.0}, {"", 0.0}, {"1e2", 100.0}, {"nan", 0.0}, {"-inf", 0.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // A -1 marker, so a skipped write shows.
        workspace(view).setSnapSpace(-1.0);
        const int sent = changed.count();
        // Setting "x" first makes the second setText a real change in every row. Each of the two
        // changes writes and reports, which is why two changes are expected.
        bar.snapField()->setText("x");
        bar.snapField()->setText(row.text);
        EXPECT_DOUBLE_EQ(workspace(view).snapSpace(), row.snap);
        EXPECT_EQ(changed.count(), sent + 2);
    }

    const Color blue(0, 0, 255, 255);
    emit bar.colorButton()->signalColorChanged(blue);
    EXPECT_EQ(workspace(view).backgroundColor().name(), blue.name());
}

TEST_F(DialogStatusBarTest, PositionAndZoomTexts)
{
    // Before any update, the position labels read "0.00" and the zoom label is empty.
    EXPECT_EQ(bar.xLabel()->text(), "0.00");
    EXPECT_EQ(bar.yLabel()->text(), "0.00");
    EXPECT_EQ(bar.zoomLabel()->text(), "");
    for (QLabel* label : {bar.xLabel(), bar.yLabel(), bar.zoomLabel()})
        EXPECT_EQ(label->objectName(), "LabelSmall");

    bar.slotMousePosition(12.5, -3);
    EXPECT_EQ(bar.xLabel()->text(), "12.50");
    EXPECT_EQ(bar.yLabel()->text(), "-3.00");
    // Positions are shown with two decimals, so -12.345 appears as "-12.35".
    bar.slotMousePosition(-12.345, 0);
    EXPECT_EQ(bar.xLabel()->text(), "-12.35");

    bar.slotZoom(1.0f);
    EXPECT_EQ(bar.zoomLabel()->text(), "Zoom 100 %");
    // A zoom of 0.016 is 1.6 %, shown rounded as "Zoom 2 %".
    bar.slotZoom(0.016f);
    EXPECT_EQ(bar.zoomLabel()->text(), "Zoom 2 %");

    bar.slotSelection("2 objects");
    bar.slotUndoText("Undo Move");
    EXPECT_EQ(bar.selectionLabel()->text(), "2 objects");
    EXPECT_EQ(bar.undoLabel()->text(), "Undo Move");
}

TEST_F(DialogStatusBarTest, CreateActionKeepsOneActionPerId)
{
    // A second createAction with an id that already exists returns the existing action with its
    // first text. The same holds for the built-in id 26.
    QAction* first = bar.createAction(500, QIcon(), "First", &bar);
    QAction* second = bar.createAction(500, QIcon(), "Second", &bar);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->text(), "First");
    EXPECT_EQ(first->data().toInt(), 500);
    EXPECT_EQ(bar.createAction(26, QIcon(), "Other", &bar), bar.action(26));

    // Actions made through createAction also reach signalAction.
    first->trigger();
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.at(0).at(0).value<QAction*>(), first);
}
