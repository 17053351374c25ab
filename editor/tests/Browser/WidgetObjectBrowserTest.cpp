// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The object browser's rows, coalesced rebuilds, expansion memory and the
// selection in both directions.
#include "support/BrowserScene.h"

#include "Browser/WidgetFindItem.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QItemSelectionModel>
#include <QIcon>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

using namespace Quarn2D;
using namespace BrowserScene;

namespace {

// Renders the icon at a square size and converts it to one pixel format, so that icons built from
// different sources can be compared with QImage's equality.
QImage iconImage(const QIcon& icon, int side)
{
    return icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The browser, shown, so that clicks reach its rows.
struct Shown
{
    WidgetObjectBrowser browser{nullptr, true};
    Shown()
    {
        browser.resize(300, 400);
        browser.show();
    }
    // The row's rectangle is in viewport coordinates, which is where the tests aim
    // QTest::mouseClick on the tree's viewport.
    QPoint centre(QTreeWidgetItem* item) const { return browser.tree()->visualItemRect(item).center(); }
};

// Waits for the browser's 200 ms window to end.
bool waitForWindow(WidgetObjectBrowser& browser)
{
    // The spy exists before the wait, so a timeout that fires during it is counted. wait returns
    // false if none comes within 2000 ms, and callers turn that into a failed ASSERT.
    QSignalSpy timeout(browser.timer(), &QTimer::timeout);
    return timeout.wait(2000);
}

} // namespace

TEST(WidgetObjectBrowserTest, RowsShowTransformationsThenActionsThenChildrenWithTheirRoles)
{
    Scene scene;
    // The ball's mask flag is set on a copy of its properties and marked as changed. The table
    // below expects it to show the mask icon.
    PropertyObject masked = scene.ball->propertyObject();
    masked.mask = true;
    masked.setChangedProp(PropertyObject::ChangedMask);
    scene.ball->setPropertyObject(masked);
    // The child is made hidden and not editable, so its row reports false for both roles, unlike
    // the group and the ball.
    scene.child->setVisibleEnabled(false);
    scene.child->setEditEnabled(false);

    WidgetObjectBrowser browser(nullptr, true);
    browser.update(&scene.view);
    QwtTreeWidget* tree = browser.tree();
    // The two top rows are the group and the ball. The group holds its rotate and scale
    // transformations, then its action, then its child, in that order.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* group = tree->topLevelItem(0);
    ASSERT_EQ(group->childCount(), 4);

    const QColor transformationColour(96, 197, 255), actionColour(200, 0, 0);
    // Icons are compared at the style's small icon size scaled by the device pixel ratio. For
    // example, a metric of 16 at ratio 2 gives 32 pixels.
    const int side = int(browser.style()->pixelMetric(QStyle::PM_SmallIconSize) * browser.devicePixelRatioF());
    struct Row
    {
        const char* name;
        QTreeWidgetItem* item;
        const char* text;
        const char* icon;
        SmartPtr<Object> object;
        SmartPtr<Transformation> transformation;
        SmartPtr<Action> action;
        bool visible, editable;
    };
    // Transformation and action rows carry the owner's object in RoleObject, besides their own
    // entry.
    const Row rows[] = {
        {"group", group, "Group", ":/icons/iconWorkspace.svg", scene.group, {}, {}, true, true},
        {"rotate", group->child(0), "Rotate", ":/icons/iconTransformation.svg", scene.group, scene.rotate, {}, false, false},
        {"scale", group->child(1), "Scale", ":/icons/iconTransformation.svg", scene.group, scene.scale, {}, false, false},
        {"action", group->child(2), "Rotate,(None)", ":/icons/iconAction.svg", scene.group, {}, scene.groupAction, false, false},
        {"child", group->child(3), "Child", ":/icons/iconRectangle.svg", scene.child, {}, {}, false, false},
        {"ball", tree->topLevelItem(1), "Ball", ":/icons/iconMask.svg", scene.ball, {}, {}, true, true},
        {"ball action", tree->topLevelItem(1)->child(0), "Scale,(A.x)", ":/icons/iconAction.svg", scene.ball, {},
         scene.ballAction, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTreeWidgetItem* item = row.item;
        // Rows with neither a transformation nor an action are object rows. Only these carry
        // RoleObjectRow, RoleVisible and RoleEditable.
        const bool objectRow = row.transformation.isNull() && row.action.isNull();
        EXPECT_EQ(item->text(0), row.text);
        EXPECT_EQ(iconImage(item->icon(0), side), iconImage(QIcon(row.icon), side));
        EXPECT_TRUE(item->data(0, RoleObject).value<SmartPtr<Object>>() == row.object);
        EXPECT_TRUE(item->data(0, RoleTransformation).value<SmartPtr<Transformation>>() == row.transformation);
        EXPECT_TRUE(item->data(0, RoleAction).value<SmartPtr<Action>>() == row.action);
        EXPECT_EQ(item->data(0, RoleObjectRow).isValid(), objectRow);
        // Only action rows have RoleDetailText true, so transformation rows expect false here.
        EXPECT_EQ(item->data(0, RoleDetailText).toBool(), !row.action.isNull());
        if (objectRow) {
            EXPECT_EQ(item->data(0, RoleVisible).toBool(), row.visible);
            EXPECT_EQ(item->data(0, RoleEditable).toBool(), row.editable);
            EXPECT_FALSE(item->data(0, Qt::FontRole).isValid());
            EXPECT_FALSE(item->data(0, Qt::ForegroundRole).isValid());
        } else {
            EXPECT_FALSE(item->data(0, RoleVisible).isValid());
            EXPECT_FALSE(item->data(0, RoleEditable).isValid());
            // Entry rows are bold with a solid colour, and transformation and action rows differ
            // only in that colour. Object rows leave font and foreground unset.
            EXPECT_EQ(item->font(0).weight(), QFont::Bold);
            EXPECT_EQ(item->foreground(0).color(), row.action.isNull() ? transformationColour : actionColour);
            EXPECT_EQ(item->foreground(0).style(), Qt::SolidPattern);
        }
    }

    // A rename reaches the object rows only.
    PropertyObject renamed = scene.group->propertyObject();
    renamed.name = "Frame";
    scene.group->setPropertyObject(renamed);
    // The action's type changes too, but its row must keep the old text, because updateNames
    // renews object rows only.
    scene.groupAction->setType(ActionTranslate);
    browser.updateNames();
    EXPECT_EQ(group->text(0), "Frame");
    EXPECT_EQ(group->child(2)->text(0), "Rotate,(None)");
}

TEST(WidgetObjectBrowserTest, RebuildsAtOnceThenAtMostOnceMoreWhenTheWindowEnds)
{
    Scene scene;
    WidgetObjectBrowser browser(nullptr, false);
    // Rows of an earlier rebuild carry this mark; a rebuild drops it.
    const int markRole = Qt::UserRole + 40;
    // The mark is custom data on the first top row, so it survives only while that item does.
    const auto mark = [&] { browser.tree()->topLevelItem(0)->setData(0, markRole, true); };
    const auto marked = [&] { return browser.tree()->topLevelItem(0)->data(0, markRole).toBool(); };

    // The first request rebuilds at once and starts the window timer.
    browser.update(&scene.view);
    ASSERT_EQ(browser.tree()->topLevelItemCount(), 2);
    EXPECT_TRUE(browser.timer()->isActive());
    mark();

    // Two more requests of a burst, with a new object in the view.
    scene.view.objects().append(named(new Rectangle, "Late"));
    browser.update(&scene.view);
    browser.update(&scene.view);
    // Inside the window the requests do not rebuild: the count stays 2 and the mark survives,
    // although the view now holds a third object.
    EXPECT_EQ(browser.tree()->topLevelItemCount(), 2);
    EXPECT_TRUE(marked());

    ASSERT_TRUE(waitForWindow(browser));
    // When the window ends, the pending requests are served by a single rebuild, which picks up
    // Late as the third top row.
    ASSERT_EQ(browser.tree()->topLevelItemCount(), 3);
    EXPECT_EQ(browser.tree()->topLevelItem(2)->text(0), "Late");
    EXPECT_FALSE(marked());
    mark();

    // The second rebuild opened a window of its own, which ends with nothing to do.
    EXPECT_TRUE(browser.timer()->isActive());
    ASSERT_TRUE(waitForWindow(browser));
    // The window ends with no request pending, so the mark stays and the timer is not started
    // again.
    EXPECT_TRUE(marked());
    EXPECT_FALSE(browser.timer()->isActive());
}

TEST(WidgetObjectBrowserTest, AnotherViewOrNoneEmptiesTheRowsAtOnce)
{
    Scene first, second;
    // The second view has no ball, so a rebuild from it gives a single top row.
    second.view.objects().remove(second.ball);
    for (bool toNull : {false, true}) {
        SCOPED_TRACE(toNull ? "null" : "second view");
        WidgetObjectBrowser browser(nullptr, true);
        browser.update(&first.view);
        ASSERT_EQ(browser.tree()->topLevelItemCount(), 2);
        // The find text selects the ball row, so the test can check that switching views empties
        // the search field.
        browser.findItem()->lineEdit()->setText("ball");
        ASSERT_EQ(browser.tree()->selectedItems().size(), 1);
        first.view.clearSelection(true);

        // Changing to another view or to null drops the rows at once instead of waiting for the
        // window.
        browser.update(toNull ? nullptr : &second.view);
        EXPECT_EQ(browser.tree()->topLevelItemCount(), 0);
        EXPECT_TRUE(browser.findItem()->lineEdit()->text().isEmpty());
        // Asking to show an action of the old view must not bring its rows back.
        browser.showAction(first.groupAction);

        ASSERT_TRUE(waitForWindow(browser));
        // After the window, the second view fills its single Group row, while null stays empty.
        EXPECT_EQ(browser.tree()->topLevelItemCount(), toNull ? 0 : 1);
        if (!toNull) {
            EXPECT_EQ(browser.tree()->topLevelItem(0)->text(0), "Group");
        }
    }
}

TEST(WidgetObjectBrowserTest, WithoutAViewTheSlotsChangeNothing)
{
    Scene scene;
    // The ball is selected beforehand, so the checks below can see that nothing deselected it.
    scene.view.selectObject(scene.ball, true);
    WidgetObjectBrowser browser(nullptr, true);
    browser.update(&scene.view);
    // The index is taken while rows exist. After update(nullptr) it points at rows that are gone.
    const QModelIndex stale = browser.tree()->model()->index(1, 0);
    browser.update(nullptr);
    QSignalSpy changed(&browser, &WidgetObjectBrowser::selectionChanged);

    browser.slotSelection();
    browser.slotVisible(stale, false);
    browser.slotEditable(stale, false);
    browser.slotVisible(QModelIndex(), false);
    browser.slotEditable(QModelIndex(), false);
    QTest::mouseClick(browser.buttonShowAll(), Qt::LeftButton);
    QTest::mouseClick(browser.buttonEditAll(), Qt::LeftButton);
    browser.updateSelection();
    browser.updateNames();

    // None of the calls emitted selectionChanged, changed the ball's flags or recorded an undo
    // step.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(scene.ball->selected());
    EXPECT_TRUE(scene.ball->visibleEnabled());
    EXPECT_TRUE(scene.ball->editEnabled());
    EXPECT_EQ(scene.view.undoCount(), 0u);
    // The buttons toggle, their icons stay.
    EXPECT_TRUE(browser.buttonShowAll()->isChecked());
}

TEST(WidgetObjectBrowserTest, ActionRowSelectsActionAndOwnerAndReachesTheOtherBrowser)
{
    Scene scene;
    // The group is expanded so that its action row is visible and can be clicked.
    scene.group->expanded = true;
    Shown main;
    WidgetObjectBrowser dialog(nullptr, false);
    dialog.resize(300, 400);
    dialog.show();
    SelectionRelay relay;
    relay.browsers = {&main.browser, &dialog};
    // The relay is attached to the view with both browsers listed. The checks below show each
    // browser following a click made in the other.
    scene.view.attach(&relay);
    main.browser.update(&scene.view);
    dialog.update(&scene.view);
    QSignalSpy changed(&main.browser, &WidgetObjectBrowser::selectionChanged);

    QTreeWidgetItem* actionRow = rowOf(main.browser, RoleAction, scene.groupAction);
    ASSERT_NE(actionRow, nullptr);
    QTest::mouseClick(main.browser.tree()->viewport(), Qt::LeftButton, {}, main.centre(actionRow));
    // One click selects both the action and its owner group in the view, and selectionChanged is
    // emitted once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(scene.groupAction->selected());
    EXPECT_TRUE(scene.group->selected());
    EXPECT_FALSE(scene.ball->selected());
    // Each browser shows only the action row as selected, even though the group is also selected
    // in the view.
    for (WidgetObjectBrowser* browser : relay.browsers) {
        const QList<QTreeWidgetItem*> selected = browser->tree()->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_TRUE(selected.front() == rowOf(*browser, RoleAction, scene.groupAction));
    }

    // The dialog's browser picks the ball: the main browser follows.
    QTreeWidgetItem* ballRow = rowOf(dialog, RoleObject, scene.ball);
    QTest::mouseClick(dialog.tree()->viewport(), Qt::LeftButton, {}, dialog.tree()->visualItemRect(ballRow).center());
    EXPECT_TRUE(scene.ball->selected());
    EXPECT_FALSE(scene.group->selected());
    EXPECT_FALSE(scene.groupAction->selected());
    const QList<QTreeWidgetItem*> selected = main.browser.tree()->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selected.front() == rowOf(main.browser, RoleObject, scene.ball));
    // The relay is declared after the scene and so is destroyed first, which is why it is detached
    // here.
    scene.view.detach(&relay);
}

TEST(WidgetObjectBrowserTest, ViewSelectionReachesEveryLevelOfTheTreeInOneStep)
{
    Scene scene;
    scene.group->objects().append(named(new Rectangle, "Child 2"));
    for (const char* name : {"R0", "R1", "R2", "R3"})
        scene.view.objects().append(named(new Rectangle, name));
    WidgetObjectBrowser browser(nullptr, true);
    browser.update(&scene.view);
    QwtTreeWidget* tree = browser.tree();
    // The spy counts how many selection changes each updateSelection makes on the tree's selection
    // model.
    QSignalSpy steps(tree->selectionModel(), &QItemSelectionModel::selectionChanged);
    View& view = scene.view;
    const auto object = [&](const char* name) {
        for (SmartPtr<Object>& o : view.objects())
            if (o->propertyObject().name == name)
                return o;
        // A null pointer comes back when no top-level object has the name.
        return SmartPtr<Object>();
    };

    // The texts of the selected rows in tree order; every row's own flag
    // agrees with the tree's selection.
    const auto selectedRows = [&] {
        QStringList texts;
        const QList<QTreeWidgetItem*> selected = tree->selectedItems();
        // The walk is depth first with an explicit stack. Children are pushed in reverse so that
        // they pop in tree order, e.g. Group before Ball and Child before Child 2.
        std::vector<QTreeWidgetItem*> open{tree->invisibleRootItem()};
        while (!open.empty()) {
            QTreeWidgetItem* item = open.back();
            open.pop_back();
            if (item != tree->invisibleRootItem()) {
                // The tree's list and each item's own isSelected must agree. The item's text is
                // printed on a mismatch.
                EXPECT_EQ(item->isSelected(), selected.contains(item)) << item->text(0).toStdString();
                if (item->isSelected())
                    texts << item->text(0);
            }
            for (int i = item->childCount() - 1; i >= 0; --i)
                open.push_back(item->child(i));
        }
        return texts.join(" ");
    };

    // Applied in order: a row that the view's selection leaves as it was
    // (an owner whose entry is selected) keeps the state of the step before.
    struct Step
    {
        const char* name;
        std::function<void()> select;
        const char* rows;
    };
    const Step stepsTable[] = {
        {"all objects", [&] { view.selectAllObjects(); }, "Group Ball R0 R1 R2 R3"},
        {"nested rows and a top row",
         [&] {
             view.clearSelection(true);
             view.selectObject(scene.child, true);
             view.selectObject(scene.group->objects().back(), true);
             view.selectObject(object("R2"), true);
         },
         "Child Child 2 R2"},
        {"an action with its owner, and another row",
         [&] {
             view.clearSelection(true);
             view.selectAction(scene.groupAction, true);
             view.selectObject(scene.group, true);
             view.selectObject(scene.ball, true);
         },
         "Rotate,(None) Ball"},
        {"the owner alone", [&] { view.clearSelection(true); view.selectObject(scene.group, true); }, "Group"},
        {"a transformation with its owner, whose row stays as it was",
         [&] {
             // There is no clearSelection here: the group is still selected in the view from the
             // step before, so its row stays selected beside the transformation's row.
             view.selectTransformation(scene.rotate, true);
             view.selectObject(object("R0"), true);
             view.selectObject(object("R3"), true);
         },
         "Group Rotate R0 R3"},
        {"nothing", [&] { view.clearSelection(true); }, ""},
    };
    for (const Step& step : stepsTable) {
        SCOPED_TRACE(step.name);
        step.select();
        // The spy is cleared after the view changes and before updateSelection, so only the
        // browser's own changes are counted.
        steps.clear();
        browser.updateSelection();
        EXPECT_EQ(selectedRows().toStdString(), step.rows);
        // At most one signal means the whole new selection reaches the tree in one step, not row
        // by row.
        EXPECT_LE(steps.count(), 1);
    }
    // A selection the tree already shows changes nothing.
    view.selectAllObjects();
    // The first call brings the tree in line. Only the second call, made after the spy is cleared,
    // is checked.
    browser.updateSelection();
    steps.clear();
    browser.updateSelection();
    EXPECT_EQ(steps.count(), 0);
}

TEST(WidgetObjectBrowserTest, ExpansionIsKeptInTheObjectAcrossRebuilds)
{
    Scene scene;
    WidgetObjectBrowser browser(nullptr, true);
    browser.update(&scene.view);
    QTreeWidgetItem* group = browser.tree()->topLevelItem(0);
    EXPECT_FALSE(group->isExpanded());

    // Expanding the row writes the state back into the object's expanded field.
    browser.tree()->expandItem(group);
    EXPECT_TRUE(scene.group->expanded);
    // Waiting out the window that the last update opened makes the next update rebuild at once.
    ASSERT_TRUE(waitForWindow(browser));
    browser.update(&scene.view);
    // The item is read again, because the rebuild replaced it.
    group = browser.tree()->topLevelItem(0);
    EXPECT_TRUE(group->isExpanded());

    browser.tree()->collapseItem(group);
    EXPECT_FALSE(scene.group->expanded);
    ASSERT_TRUE(waitForWindow(browser));
    browser.update(&scene.view);
    EXPECT_FALSE(browser.tree()->topLevelItem(0)->isExpanded());
    // Collapsing is kept the same way, and the rebuild does not set the flag again.
    EXPECT_FALSE(scene.group->expanded);
}

TEST(WidgetObjectBrowserTest, DoubleClickOnAnEntryAsksForItsDialog)
{
    Scene scene;
    scene.group->expanded = true;
    Shown shown;
    shown.browser.update(&scene.view);
    QSignalSpy actions(&shown.browser, &WidgetObjectBrowser::signalDialogAction);
    QSignalSpy transformations(&shown.browser, &WidgetObjectBrowser::signalDialogTransformation);
    struct Case
    {
        const char* name;
        QTreeWidgetItem* row;
        int actions, transformations;
    };
    // The spies are never cleared, so the counts add up. The transformation case still expects the
    // one action signal from the case before.
    const Case cases[] = {
        {"object", rowOf(shown.browser, RoleObject, scene.ball), 0, 0},
        {"action", rowOf(shown.browser, RoleAction, scene.groupAction), 1, 0},
        {"transformation", rowOf(shown.browser, RoleTransformation, scene.scale), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.row, nullptr);
        // The slot is called directly for column 0, without a mouse event.
        shown.browser.slotDoubleClick(c.row, 0);
        EXPECT_EQ(actions.count(), c.actions);
        EXPECT_EQ(transformations.count(), c.transformations);
    }
}
