// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The view preferences: filling sends nothing, every control edits its
// workspace value, the helper lists add, move and delete lines, and nothing
// is edited without a view.
#include "App/DialogPreferencesView.h"

#include "Kit/QwtComboBox.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtToolButton.h"
#include "Model/Helper.h"
#include "Model/Workspace.h"
#include "Pickers/WidgetColorButton.h"
#include "View/View.h"
#include "View/ViewData.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Quarn2D;

namespace {

// Returns a reference into the view's own data, so the tests read and write the same workspace
// object that the dialog edits.
Workspace& workspaceOf(View& view)
{
    return view.data()->mWorkspace;
}

// Copies the view's helpers of one type in their stored order. The result is a copy, so later
// edits to the view leave a returned vector unchanged.
std::vector<Helper> helpersOf(const View& view, Helper::EHelperType type)
{
    std::vector<Helper> found;
    for (const Helper& helper : view.helpers())
        if (helper.type == type)
            found.push_back(helper);
    return found;
}

// Renders the icon at 16 by 16 so that two icons can be compared as images, pixel by pixel.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

// Shows the dialog before handing it the view. FillingChangesNothingAndSendsNothing shows that a
// hidden dialog keeps the view but leaves its controls unfilled until it is shown and given the
// view again.
struct Shown
{
    Shown()
    {
        dialog.show();
        dialog.setView(&view);
    }
    View view;
    // Declared after the view, so it is destroyed first, while the view it points to still exists.
    DialogPreferencesView dialog{nullptr};
};

} // namespace

TEST(DialogPreferencesViewTest, FillingChangesNothingAndSendsNothing)
{
    View view;
    Workspace& workspace = workspaceOf(view);
    workspace.setX(12.7);
    workspace.setY(-3.2);
    workspace.setWidth(640);
    workspace.setGridType(Workspace::EGridPoints);
    workspace.setGridSpace(25.5);
    workspace.setSubGrids(4);
    workspace.setGridColor1(Color(10, 20, 30));
    view.addHorizontalHelper(40);
    view.addVerticalHelper(-2.5);
    // Copy taken before any filling, so a value that the dialog writes back while filling shows up
    // as a difference.
    const Workspace before = workspace;

    DialogPreferencesView dialog(nullptr);
    QSignalSpy changed(&dialog, &DialogPreferencesView::signalChanged);
    // Hidden: the view is kept, the controls wait for the showing.
    dialog.setView(&view);
    // The x box still holds its default of 0 while the dialog is hidden, although the workspace x
    // is 12.7.
    EXPECT_EQ(dialog.xBox()->value(), 0);
    dialog.show();
    // The second call, made after showing, is the one expected to fill the controls.
    dialog.setView(&view);

    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(view.edited());
    EXPECT_EQ(workspace.x(), before.x());
    EXPECT_EQ(workspace.y(), before.y());
    EXPECT_EQ(workspace.width(), before.width());
    EXPECT_EQ(workspace.gridSpace(), before.gridSpace());
    EXPECT_EQ(workspace.subGrids(), before.subGrids());
    EXPECT_EQ(workspace.gridType(), Workspace::EGridPoints);
    EXPECT_EQ(view.helpers().size(), 2u);

    // Fractions are dropped, not rounded.
    EXPECT_EQ(dialog.xBox()->value(), 12);
    EXPECT_EQ(dialog.yBox()->value(), -3);
    EXPECT_EQ(dialog.widthBox()->value(), 640);
    EXPECT_EQ(dialog.gridTypeBox()->currentText(), "Points");
    EXPECT_DOUBLE_EQ(dialog.gridSpaceBox()->value(), 25.5);
    EXPECT_EQ(dialog.subGridBox()->value(), 4);
    EXPECT_EQ(dialog.gridColor1Button()->color(), Color(10, 20, 30));
    ASSERT_EQ(dialog.horizontalList()->topLevelItemCount(), 1);
    ASSERT_EQ(dialog.verticalList()->topLevelItemCount(), 1);
    // A position is shown with a " px" suffix and without trailing zeros: 40 becomes "40 px" and
    // -2.5 becomes "-2.5 px".
    EXPECT_EQ(dialog.horizontalList()->topLevelItem(0)->text(0), "40 px");
    EXPECT_EQ(dialog.verticalList()->topLevelItem(0)->text(0), "-2.5 px");
}

TEST(DialogPreferencesViewTest, EveryControlEditsItsWorkspaceValue)
{
    // Each case pairs an edit made through one control with a check on the workspace, so every
    // control is tested the same way in a fresh dialog.
    struct Case
    {
        const char* name;
        std::function<void(DialogPreferencesView&)> edit;
        std::function<bool(const Workspace&)> holds;
    };
    const Color red(255, 0, 0);
    // The height case sets -5, and the expected height of 1 is the lowest value the control lets
    // through. The space case calls the QDoubleSpinBox setter by its qualified name, and the grid
    // type case emits activated directly, because that is the signal for a user's choice.
    const std::vector<Case> cases = {
        {"colour", [&](auto& d) { d.colorButton()->slotColor(red); },
         [&](const Workspace& w) { return w.backgroundColor() == red; }},
        {"x", [](auto& d) { d.xBox()->setValue(-40); }, [](const Workspace& w) { return w.x() == -40; }},
        {"y", [](auto& d) { d.yBox()->setValue(70); }, [](const Workspace& w) { return w.y() == 70; }},
        {"width", [](auto& d) { d.widthBox()->setValue(800); },
         [](const Workspace& w) { return w.width() == 800; }},
        {"height below range", [](auto& d) { d.heightBox()->setValue(-5); },
         [](const Workspace& w) { return w.height() == 1; }},
        {"points", [](auto& d) { d.gridTypeBox()->activated(d.gridTypeBox()->findText("Points")); },
         [](const Workspace& w) { return w.gridType() == Workspace::EGridPoints; }},
        {"space", [](auto& d) { d.gridSpaceBox()->QDoubleSpinBox::setValue(12.25); },
         [](const Workspace& w) { return w.gridSpace() == 12.25; }},
        {"sub grids", [](auto& d) { d.subGridBox()->setValue(7); },
         [](const Workspace& w) { return w.subGrids() == 7; }},
        {"main colour", [&](auto& d) { d.gridColor1Button()->slotColor(red); },
         [&](const Workspace& w) { return w.gridColor1() == red; }},
        {"sub colour", [&](auto& d) { d.gridColor2Button()->slotColor(red); },
         [&](const Workspace& w) { return w.gridColor2() == red; }},
        {"thickness 1", [](auto& d) { d.thickness1Box()->setValue(9); },
         [](const Workspace& w) { return w.gridSizeThickness1() == 9; }},
        {"thickness 2", [](auto& d) { d.thickness2Box()->setValue(3); },
         [](const Workspace& w) { return w.gridSizeThickness2() == 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view and dialog for each case keep one case's write from satisfying another, and
        // let the spy count only this edit.
        Shown shown;
        QSignalSpy changed(&shown.dialog, &DialogPreferencesView::signalChanged);
        c.edit(shown.dialog);
        EXPECT_TRUE(c.holds(workspaceOf(shown.view)));
        // Each edit is reported exactly once.
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST(DialogPreferencesViewTest, GridTypeItemsCarryTheWorkspaceTypes)
{
    Shown shown;
    QwtComboBox* type = shown.dialog.gridTypeBox();
    // A new workspace starts with a line grid, and the box shows it as "Lines".
    EXPECT_EQ(workspaceOf(shown.view).gridType(), Workspace::EGridLines);
    EXPECT_EQ(type->currentText(), "Lines");
    type->activated(type->findText("Points"));
    EXPECT_EQ(workspaceOf(shown.view).gridType(), Workspace::EGridPoints);
    type->activated(type->findText("Lines"));
    EXPECT_EQ(workspaceOf(shown.view).gridType(), Workspace::EGridLines);
}

TEST(DialogPreferencesViewTest, NewHelperAddsALineOfItsListAtZero)
{
    Shown shown;
    QTest::mouseClick(shown.dialog.addHorizontalButton(), Qt::LeftButton);
    const std::vector<Helper> horizontal = helpersOf(shown.view, Helper::EHorizontal);
    ASSERT_EQ(horizontal.size(), 1u);
    EXPECT_EQ(horizontal[0].position, 0.0f);
    QTreeWidget* rows = shown.dialog.horizontalList();
    ASSERT_EQ(rows->topLevelItemCount(), 1);
    QTreeWidgetItem* row = rows->topLevelItem(0);
    EXPECT_EQ(row->text(0), "0 px");
    // The row carries the helper's id under Qt::UserRole. The id ties the row to its helper when
    // the row is edited or deleted.
    EXPECT_EQ(row->data(0, Qt::UserRole).toUInt(), horizontal[0].id);
    EXPECT_TRUE(row->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(iconImage(row->icon(0)), iconImage(QIcon(":/icons/iconHelperHorizontally")));

    QTest::mouseClick(shown.dialog.addVerticalButton(), Qt::LeftButton);
    EXPECT_EQ(helpersOf(shown.view, Helper::EVertical).size(), 1u);
    ASSERT_EQ(shown.dialog.verticalList()->topLevelItemCount(), 1);
    EXPECT_EQ(iconImage(shown.dialog.verticalList()->topLevelItem(0)->icon(0)),
              iconImage(QIcon(":/icons/iconHelperVertically")));
    // Adding a vertical helper leaves the horizontal list at one row, because each add button
    // fills only its own list.
    EXPECT_EQ(rows->topLevelItemCount(), 1);
}

TEST(DialogPreferencesViewTest, DeleteHelperRemovesTheSelectedRowsOfItsOwnList)
{
    Shown shown;
    shown.view.addHorizontalHelper(10);
    shown.view.addHorizontalHelper(20);
    shown.view.addHorizontalHelper(30);
    shown.view.addVerticalHelper(5);
    // Refills the lists so they show the helpers that were added straight to the view.
    shown.dialog.updateDialog();
    // With nothing selected the delete button is disabled. Each delete button follows the
    // selection of its own list only.
    EXPECT_FALSE(shown.dialog.deleteHorizontalButton()->isEnabled());

    QTreeWidget* rows = shown.dialog.horizontalList();
    rows->topLevelItem(0)->setSelected(true);
    rows->topLevelItem(2)->setSelected(true);
    EXPECT_TRUE(shown.dialog.deleteHorizontalButton()->isEnabled());
    EXPECT_FALSE(shown.dialog.deleteVerticalButton()->isEnabled());
    shown.dialog.verticalList()->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(shown.dialog.deleteVerticalButton()->isEnabled());

    QSignalSpy changed(&shown.dialog, &DialogPreferencesView::signalChanged);
    // Rows 0 and 2, at positions 10 and 30, are selected. One click removes both of them, sends
    // one change and leaves 20. The vertical helper stays, although its row is selected too.
    QTest::mouseClick(shown.dialog.deleteHorizontalButton(), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    const std::vector<Helper> left = helpersOf(shown.view, Helper::EHorizontal);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].position, 20.0f);
    EXPECT_EQ(helpersOf(shown.view, Helper::EVertical).size(), 1u);
    ASSERT_EQ(rows->topLevelItemCount(), 1);
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "20 px");
}

TEST(DialogPreferencesViewTest, EditingARowMovesItsLine)
{
    struct Case
    {
        const char* text;
        float position;
        const char* shown;
    };
    // Edited text may carry spaces and a "px" suffix, with or without a space before it. Text that
    // cannot be read gives 0: " -7.5px " becomes -7.5, shown as "-7.5 px", and "abc" becomes 0,
    // shown as "0 px".
    const Case cases[] = {
        {"12", 12, "12 px"},
        {"12 px", 12, "12 px"},
        {" -7.5px ", -7.5f, "-7.5 px"},
        {"abc", 0, "0 px"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Shown shown;
        shown.view.addVerticalHelper(3);
        shown.dialog.updateDialog();
        QSignalSpy changed(&shown.dialog, &DialogPreferencesView::signalChanged);
        shown.dialog.verticalList()->topLevelItem(0)->setText(0, c.text);
        // The rows are rebuilt once the row's own notification has returned.
        QCoreApplication::processEvents();
        EXPECT_EQ(changed.count(), 1);
        ASSERT_EQ(shown.view.helpers().size(), 1u);
        EXPECT_EQ(shown.view.helpers().front().position, c.position);
        ASSERT_EQ(shown.dialog.verticalList()->topLevelItemCount(), 1);
        EXPECT_EQ(shown.dialog.verticalList()->topLevelItem(0)->text(0), c.shown);
    }
}

TEST(DialogPreferencesViewTest, WithoutAViewEveryEditIsIgnored)
{
    Shown shown;
    shown.view.addHorizontalHelper(10);
    shown.dialog.updateDialog();
    // The row pointer is taken while the view is still set, so the rename below acts on an
    // existing row.
    QTreeWidgetItem* row = shown.dialog.horizontalList()->topLevelItem(0);
    row->setSelected(true);
    const double x = workspaceOf(shown.view).x();

    shown.dialog.setView(nullptr);
    QSignalSpy changed(&shown.dialog, &DialogPreferencesView::signalChanged);
    // Adding 50 to x guarantees a different value, so any write to the workspace would show.
    shown.dialog.xBox()->setValue(int(x) + 50);
    shown.dialog.colorButton()->slotColor(Color(1, 2, 3));
    QTest::mouseClick(shown.dialog.addHorizontalButton(), Qt::LeftButton);
    QTest::mouseClick(shown.dialog.deleteHorizontalButton(), Qt::LeftButton);
    row->setText(0, "99");
    QCoreApplication::processEvents();

    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(workspaceOf(shown.view).x(), x);
    ASSERT_EQ(shown.view.helpers().size(), 1u);
    EXPECT_EQ(shown.view.helpers().front().position, 10.0f);
}

TEST(DialogPreferencesViewTest, PagesAndCloseButton)
{
    DialogPreferencesView dialog(nullptr);
    dialog.show();
    QTreeWidget* pages = dialog.pageList();
    // There are three pages. Clicking each item, by emitting itemClicked directly, switches the
    // stack to the page with the same index.
    ASSERT_EQ(pages->topLevelItemCount(), 3);
    const char* names[] = {"Workspace", "Grid", "Helper Lines"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        QTreeWidgetItem* item = pages->topLevelItem(i);
        EXPECT_EQ(item->text(0), names[i]);
        EXPECT_FALSE(item->icon(0).isNull());
        emit pages->itemClicked(item, 0);
        EXPECT_EQ(dialog.pageStack()->currentIndex(), i);
    }
    EXPECT_EQ(dialog.windowTitle(), "Quarn2D View Preferences");
    // The close button hides the dialog.
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}
