// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// The command table: one action per command id with its text, icon,
// shortcut, tips and checkable flag.
#include "App/DialogMain.h"

#include "App/Quarn.h"

#include "support/EditorStart.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QSet>

#include <gtest/gtest.h>

using namespace Quarn2D;
using QuarnEditorTest::parseEditorArguments;

// Runs at static initialization, before main and so before any test builds a window.
static const bool kFormat = [] {
    Quarn::installSurfaceFormat();
    return true;
}();

namespace {

// The 93 command ids that have actions; every id from -1 to 134 not listed here must have none.
const QSet<int> kIds = {0,  1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 14, 15, 16, 17, 18, 19, 20, 21,
                        22, 23, 24, 25, 26, 28, 29, 33, 34, 35, 36, 37, 38, 39, 40, 42, 43, 44, 45,
                        46, 47, 48, 49, 51, 53, 55, 56, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73,
                        74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92,
                        96, 97, 99, 101, 102, 103, 104, 105, 106, 107, 108, 110, 117, 119, 124, 125, 132};

// Renders an icon at 24 by 24 so two icons compare by their pixels.
QImage picture(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24)).toImage();
}

class DialogMainActionsTest : public testing::Test
{
protected:
    // Every test runs with an empty argument list.
    DialogMainActionsTest() { parseEditorArguments({}); }

    DialogMain mDialogMain;
};

} // namespace

TEST_F(DialogMainActionsTest, TableHoldsEachCommandOnceWithItsIdAsData)
{
    // Guards the table itself, so a slip in kIds fails here before the loop.
    ASSERT_EQ(kIds.size(), 93);
    QSet<QAction*> seen;
    QActionGroup* group = nullptr;
    // The range runs past both ends of the ids, so -1, 133 and 134 are checked to have no action.
    for (int id = -1; id <= 134; ++id) {
        SCOPED_TRACE(id);
        QAction* action = mDialogMain.action(id);
        if (!kIds.contains(id)) {
            EXPECT_EQ(action, nullptr);
            continue;
        }
        ASSERT_NE(action, nullptr);
        // No two ids may share one action.
        EXPECT_FALSE(seen.contains(action));
        seen.insert(action);
        // Each action carries its own id as data.
        EXPECT_EQ(action->data().toInt(), id);
        EXPECT_EQ(action->parent(), &mDialogMain);
        // One group, not exclusive, holds all of them.
        if (!group)
            group = action->actionGroup();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(action->actionGroup(), group);
    }
    // Not exclusive, so checking one toggle leaves the others as they are.
    EXPECT_FALSE(group->isExclusive());
    // Exactly 93 members: no action outside the table joins the group.
    EXPECT_EQ(group->actions().size(), 93);
}

TEST_F(DialogMainActionsTest, TogglesIconsAndShortcuts)
{
    // Only these six are checkable, and none starts checked.
    const QSet<int> toggles = {25, 26, 40, 51, 77, 78};
    const QSet<int> withoutIcon = {7, 8, 42, 43, 44, 45, 46, 47, 48, 49, 104, 105, 107};
    const QMap<int, QKeySequence> shortcuts = {
        {0, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {2, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {5, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {6, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {9, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {10, QKeySequence(Qt::Key_Delete)},
        {11, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {18, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {19, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
        {29, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {33, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {108, QKeySequence(Qt::Key_F2)},
        {110, QKeySequence(Qt::Key_F3)},
        {119, QKeySequence(Qt::Key_F1)},
    };
    for (int id : kIds) {
        SCOPED_TRACE(id);
        QAction* action = mDialogMain.action(id);
        EXPECT_EQ(action->isCheckable(), toggles.contains(id));
        EXPECT_FALSE(action->isChecked());
        // A named icon that is no resource would render nothing.
        if (withoutIcon.contains(id))
            EXPECT_TRUE(action->icon().isNull());
        else
            EXPECT_FALSE(action->icon().pixmap(QSize(24, 24)).isNull());
        // QMap::value gives an empty sequence for a missing id, so every id not listed must have
        // no shortcut.
        EXPECT_EQ(action->shortcut(), shortcuts.value(id));
    }
}

TEST_F(DialogMainActionsTest, TextsAndTipsAsUsersKnowThem)
{
    const struct
    {
        int id;
        const char* text;
        const char* toolTip;
        const char* statusTip;
    } rows[] = {
        {0, "&New View", "Create a new Quarn2D view", "Create view"},
        {19, "&Deselect All", "Delect all elements", "Deselect all"},
        {29, "&Redo", "Undo last operation", "Undo"},
        {11, "&Undo", "Undo last operation", "Undo"},
        {91, "Make Selected Corner Symetric", "Make Selected Corner Symetric", "Make Selected Corner Symetric"},
        {36, "Load", "Load Recent File", "Load Recent File"},
        {46, "100 %", "Zoom view to 100 %", "Zoom 100 %"},
        {101, "Same Object Size", "Same Object Size for all selected Objects", "Same Object Size"},
        {132, "Reset Object Matrix", "Reset Object Matrix", "Reset Object Matrix"},
        // No tips of their own: the tool tip falls back to the text.
        {107, "Save View Preferences as default", "Save View Preferences as default", ""},
        {125, "&Close All", "Close All", ""},
    };
    // Texts and both tips must match each row character for character.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        QAction* action = mDialogMain.action(row.id);
        EXPECT_EQ(action->text(), row.text);
        EXPECT_EQ(action->toolTip(), row.toolTip);
        EXPECT_EQ(action->statusTip(), row.statusTip);
    }
    // The icon of 91 is compared by its pixels with the resource file.
    EXPECT_EQ(picture(mDialogMain.action(91)->icon()), picture(QIcon(":/icons/iconNodeSmoothSymetric.svg")));
    // 14 and 46 zoom alike but stay two actions.
    EXPECT_NE(mDialogMain.action(14), mDialogMain.action(46));
}

TEST_F(DialogMainActionsTest, CreateActionWithAStoredIdKeepsThatAction)
{
    // Id 5 is Copy; its data is changed to 999 to show the lookup does not go by data.
    QAction* copy = mDialogMain.action(5);
    const QImage icon = picture(copy->icon());
    copy->setData(999);

    // Asked for an id it already holds, createAction keeps that action's text, icon and parent,
    // restores its data to the id and does not add it to the group again.
    QAction* again = mDialogMain.createAction(5, QIcon(":/icons/iconCut.svg"), "other", nullptr);
    EXPECT_EQ(again, copy);
    EXPECT_EQ(again->text(), "&Copy");
    EXPECT_EQ(picture(again->icon()), icon);
    EXPECT_EQ(again->data().toInt(), 5);
    EXPECT_EQ(again->parent(), &mDialogMain);
    EXPECT_EQ(again->actionGroup()->actions().count(again), 1);

    // A new id enters the table with the given icon and text.
    QAction* fresh = mDialogMain.createAction(4, QIcon(), "four", &mDialogMain);
    // action(4) was nullptr before; now it finds the new action.
    EXPECT_EQ(mDialogMain.action(4), fresh);
    EXPECT_EQ(fresh->text(), "four");
    EXPECT_EQ(fresh->data().toInt(), 4);
    // The new action joins the same group as the table's actions.
    EXPECT_EQ(fresh->actionGroup(), copy->actionGroup());
}
