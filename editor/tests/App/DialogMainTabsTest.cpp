// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// View tabs: finding and opening views, the file commands, group tabs,
// closing tabs by command and by their buttons, and the zoom box.
#include "App/DialogMain.h"

#include "App/DialogStatusBar.h"
#include "App/DialogView.h"
#include "App/Quarn.h"
#include "Binding/DialogAction.h"
#include "Binding/DialogTransformation.h"
#include "Canvas/CanvasZoom.h"
#include "Canvas/QuarnWidget.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtLineEdit.h"
#include "Kit/QwtToolButton.h"
#include "Model/Rectangle.h"
#include "Panels/WidgetPropertiesRectangle.h"
#include "View/View.h"
#include "View/ViewData.h"

#include "support/EditorStart.h"
#include "support/MainWindowParts.h"
#include "support/MainWindowFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace Quarn2D;
using QuarnEditorTest::ScriptedDialogs;
using QuarnEditorTest::TempDir;

// Tests the main window's view tabs: which path text opens or selects a tab, the New, Open and
// recent-file commands, group-content tabs tied to their file view, closing by command and by tab
// buttons, and what the other panels hold once no tab is left. Each test gets a fresh DialogMain,
// built in SetUp after the arguments and window state are reset. The helpers reach the View behind
// a tab through its DialogView page. Commands are sent by number to slotToolButtonRelease, for
// example 0 for a new view, 1 to open a file and 24 to open the selected group's content.
// ScriptedDialogs answers and counts the message boxes and file dialogs.
static const bool kSetUp = [] {
    Quarn::installSurfaceFormat();
    return QuarnEditorTest::useOwnHome("Quarn2DTabsTest");
}();

namespace {

class DialogMainTabsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QuarnEditorTest::parseEditorArguments({});
        QuarnEditorTest::resetWindowState();
        // Made after the reset, so every test starts from the same window state and with no tabs.
        main = std::make_unique<DialogMain>();
    }

    QTabWidget* tabs() const { return main->tabWidget(); }
    // qobject_cast gives nullptr when the tab holds something other than a DialogView.
    DialogView* page(int index) const { return qobject_cast<DialogView*>(tabs()->widget(index)); }
    View* viewAt(int index) const { return page(index)->quarnWidget()->view(); }
    // Gives "(none)" when no view is current.
    std::string currentName() const { return main->currentView() ? main->currentView()->getName() : "(none)"; }

    // A file view with a group, its group selected and opened in a tab.
    void openGroupTab(const std::string& file)
    {
        QuarnEditorTest::writeGroupView(file);
        main->createView(QString::fromStdString(file));
        main->currentView()->objects().first()->setSelected(true);
        // The group tab becomes the second tab and the current one.
        main->slotToolButtonRelease(24);
    }

    TempDir dir;
    ScriptedDialogs dialogs;
    // Declared last, so it is destroyed first, while dialogs and dir still exist.
    std::unique_ptr<DialogMain> main;
};

} // namespace

TEST_F(DialogMainTabsTest, AnOpenPathSelectsItsTabByTheExactText)
{
    const QString a = QString::fromStdString(dir.path("a.q2d"));
    const QString b = QString::fromStdString(dir.path("b.q2d"));
    main->createView(a);
    main->createView(b);
    ASSERT_EQ(tabs()->count(), 2);
    // The same text reselects the first tab instead of adding one.
    main->createView(a);
    EXPECT_EQ(tabs()->count(), 2);
    EXPECT_EQ(tabs()->currentIndex(), 0);

    // The same file through another text is another tab.
    main->createView("./a.q2d");
    main->createView("a.q2d");
    // Tabs are matched by text, not by resolved file, so both relative spellings add a tab each, 4
    // in all.
    EXPECT_EQ(tabs()->count(), 4);

    // Backslashes of the command line name the same tab.
    QString backslashed = b;
    backslashed.replace('/', '\\');
    // With backslashes turned into slashes, the path matches b's tab, which becomes current and
    // gives its path to the window title.
    main->loadView(backslashed);
    EXPECT_EQ(tabs()->count(), 4);
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_EQ(main->windowTitle(), "Quarn2D (" + b + ")  ");
}

TEST_F(DialogMainTabsTest, NewViewTwiceWithoutDefaultFileGivesOneTab)
{
    // Precondition: no default.q in the working directory, so both commands start a new, unsaved
    // view.
    ASSERT_FALSE(std::filesystem::exists("default.q"));
    main->slotToolButtonRelease(0);
    // The second command finds the tab named default.q and selects it.
    main->slotToolButtonRelease(0);
    ASSERT_EQ(tabs()->count(), 1);
    EXPECT_EQ(viewAt(0)->getName(), "default.q");
    // The tab text is the file name without its extension.
    EXPECT_EQ(tabs()->tabText(0), "default");
    // A missing file is a new view, not a warning.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Warning), 0);
    EXPECT_EQ(main->recentFiles().first(), "default.q");
}

TEST_F(DialogMainTabsTest, OpenAndRecentCommandsOpenTheChosenFile)
{
    const QString a = QString::fromStdString(dir.path("a.q2d"));
    // The file dialog opens in this directory.
    Property::instance().setString("LoadFilePath", dir.path(""));
    dialogs.answerFile(a);
    main->slotToolButtonRelease(1);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Open Quarn2D View");
    EXPECT_EQ(dialogs.asked()[0].dir.toStdString(), dir.path(""));
    EXPECT_EQ(dialogs.asked()[0].text, "Quarn2D View (*.q *.q2d *.q.bak *.q2d.bak);;All Files (*.*)");
    EXPECT_EQ(currentName(), a.toStdString());
    // A cancelled dialog opens nothing.
    main->slotToolButtonRelease(1);
    EXPECT_EQ(tabs()->count(), 1);
    // LoadFilePath follows the opened view.
    EXPECT_EQ(Property::instance().getString("LoadFilePath", "?"), dir.path("").substr(0, dir.path("").size() - 1));

    // 34 is the newest non-empty entry, 35 the next; empty entries do not count.
    Property::instance().setString("RecentFile1", "");
    Property::instance().setString("RecentFile2", dir.path("r1.q2d"));
    Property::instance().setString("RecentFile4", dir.path("r2.q2d"));
    // A second window reads the recent list changed above at its construction.
    DialogMain other;
    other.slotToolButtonRelease(35);
    EXPECT_EQ(other.currentView()->getName(), dir.path("r2.q2d"));
    other.slotToolButtonRelease(34);
    EXPECT_EQ(other.currentView()->getName(), dir.path("r1.q2d"));
    other.slotToolButtonRelease(36);
    // Command 36 had no entry to open, so the count stays at the two tabs from 34 and 35.
    EXPECT_EQ(other.tabWidget()->count(), 2);
}

TEST_F(DialogMainTabsTest, CloseCommandsCloseTheCurrentOrEveryTabOnce)
{
    const std::string file = dir.path("a.q2d");
    openGroupTab(file);
    main->createView(QString::fromStdString(dir.path("b.q2d")));
    main->createView(QString::fromStdString(dir.path("c.q2d")));
    // The tabs are a, its group tab, b and c; c, created last, is current.
    ASSERT_EQ(tabs()->count(), 4);
    for (int i : {0, 2, 3})
        viewAt(i)->setEdited(true);

    dialogs.answerButton(QMessageBox::No);
    // Closes c, the current tab, after one question answered No.
    main->slotCloseActiveTab();
    EXPECT_EQ(tabs()->count(), 3);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Warning), 1);

    // The group tab goes with a.q2d without a question of its own; the
    // moved indexes do not bring any tab a second question.
    tabs()->tabBar()->moveTab(1, 0);
    dialogs.clear();
    dialogs.answerButton(QMessageBox::No);
    dialogs.answerButton(QMessageBox::No);
    main->slotCloseAllTabs();
    EXPECT_EQ(tabs()->count(), 0);
    // Only a and b were asked about, two questions for three tabs.
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Warning), 2);
    EXPECT_EQ(main->windowTitle(), "Quarn2D");
}

TEST_F(DialogMainTabsTest, CloseButtonsCloseTheirOwnTabAfterTabsMoved)
{
    for (const char* name : {"a.q2d", "b.q2d", "c.q2d"})
        main->createView(QString::fromStdString(dir.path(name)));
    QTabBar* bar = tabs()->tabBar();
    for (int i = 0; i < 3; ++i) {
        auto* button = qobject_cast<QwtToolButton*>(bar->tabButton(i, QTabBar::RightSide));
        ASSERT_NE(button, nullptr);
        // Each button's id starts out as its tab's index.
        EXPECT_EQ(button->id(), i);
        EXPECT_TRUE(button->autoRaise());
        EXPECT_EQ(button->iconSize(), QSize(16, 16));
    }
    bar->moveTab(0, 2);
    // Lets the tab bar deliver the move before the buttons are used.
    QApplication::processEvents();
    ASSERT_EQ(viewAt(2)->getName(), dir.path("a.q2d"));
    // The button now at index 2 belongs to a, whose tab moved from 0, and it closes a, not the tab
    // at its starting index.
    static_cast<QToolButton*>(bar->tabButton(2, QTabBar::RightSide))->click();
    ASSERT_EQ(tabs()->count(), 2);
    EXPECT_EQ(viewAt(0)->getName(), dir.path("b.q2d"));
    EXPECT_EQ(viewAt(1)->getName(), dir.path("c.q2d"));
    static_cast<QToolButton*>(bar->tabButton(0, QTabBar::RightSide))->click();
    ASSERT_EQ(tabs()->count(), 1);
    EXPECT_EQ(viewAt(0)->getName(), dir.path("c.q2d"));
}

TEST_F(DialogMainTabsTest, ClosingTheLastTabHandsEveryHolderNoView)
{
    main->createView(QString::fromStdString(dir.path("a.q2d")));
    View* view = main->currentView();
    ASSERT_NE(view, nullptr);
    QuarnEditorTest::MainWindowParts parts(*main);
    EXPECT_EQ(parts.browser->view(), view);
    EXPECT_EQ(parts.dataSource->view(), view);
    // The status bar edits the workspace of the view it was given.
    main->dialogStatusBar()->snapField()->setText("5");
    // Before the close, the snap field writes to this view's workspace.
    EXPECT_EQ(view->data()->mWorkspace.snapSpace(), 5.0);

    dialogs.answerButton(QMessageBox::No);
    // No answer is queued for this close; the test needs only that no tab is left.
    main->slotCloseTab(0);
    EXPECT_EQ(tabs()->count(), 0);
    EXPECT_EQ(main->currentView(), nullptr);
    EXPECT_EQ(main->windowTitle(), "Quarn2D");
    EXPECT_EQ(parts.browser->view(), nullptr);
    EXPECT_EQ(parts.dialog->view(), nullptr);
    EXPECT_EQ(parts.dataSource->view(), nullptr);
    EXPECT_EQ(parts.action->view(), nullptr);
    EXPECT_EQ(parts.transformation->view(), nullptr);
    main->dialogStatusBar()->snapField()->setText("7");
    // After the close, the field no longer writes to the closed view: the snap space stays 5.
    EXPECT_EQ(view->data()->mWorkspace.snapSpace(), 5.0);
    // Commands that need a view do nothing now.
    dialogs.clear();
    // Command 2, command 24 and a zoom value need a view, so each does nothing and asks nothing.
    main->slotToolButtonRelease(2);
    main->slotToolButtonRelease(24);
    main->slotZoomValue("150 %");
    EXPECT_TRUE(dialogs.asked().empty());
}

// The property pages keep the records last handed in; their edits after the
// last tab closed have no view to go to.
TEST_F(DialogMainTabsTest, ClosingTheLastTabEmptiesThePropertiesDialogAndDropsPageEdits)
{
    main->createView(QString::fromStdString(dir.path("a.q2d")));
    View* view = main->currentView();
    ASSERT_NE(view, nullptr);
    SmartPtr<Object> box(new Rectangle);
    view->objects().append(box);
    view->selectObject(box, true);
    // Select the new rectangle and notify the main window, so the properties dialog gets it as its
    // record.
    view->checkSelection();
    main->update(nullptr, NotifyObjects);
    main->update(nullptr, NotifySelection);
    QuarnEditorTest::MainWindowParts parts(*main);
    ASSERT_EQ(parts.dialog->view(), view);
    // The rows now, not when the browser's rebuild window ends.
    QuarnEditorTest::MainWindowParts::staleBrowser(parts.dialog->browser());
    QTreeWidget* rows = parts.dialog->browser()->tree();
    ASSERT_GT(rows->topLevelItemCount(), 0);

    dialogs.answerButton(QMessageBox::No);
    main->slotCloseTab(0);
    ASSERT_EQ(tabs()->count(), 0);
    // Closing the last tab clears the browser rows.
    EXPECT_EQ(rows->topLevelItemCount(), 0);
    const double radius = box->propertyRectangle().radiusX;
    // The dialog and the dock each host a rectangle page, and both are checked.
    for (QWidget* host : {static_cast<QWidget*>(parts.dialog), static_cast<QWidget*>(parts.dock)}) {
        SCOPED_TRACE(host->metaObject()->className());
        auto* rx = host->findChild<WidgetPropertiesRectangle*>()->findChild<QwtDoubleSpinBox*>("rx");
        ASSERT_NE(rx, nullptr);
        // The spin box takes the step but the rectangle keeps its radius, since there is no view
        // to apply the edit to.
        rx->stepUp();
        EXPECT_GT(rx->value(), radius);
        EXPECT_DOUBLE_EQ(box->propertyRectangle().radiusX, radius);
    }
}

// The action and transformation dialogs drop a closed tab's view, so their
// New buttons cannot add to it.
TEST_F(DialogMainTabsTest, ClosingTheLastTabEmptiesTheBindingDialogs)
{
    main->createView(QString::fromStdString(dir.path("a.q2d")));
    View* view = main->currentView();
    SmartPtr<Object> box(new Rectangle);
    view->objects().append(box);
    view->selectObject(box, true);
    auto* action = main->findChild<DialogAction*>();
    auto* transformation = main->findChild<DialogTransformation*>();
    action->update(view);
    // Handing both dialogs the view makes the selected rectangle their current object.
    transformation->update(view);
    ASSERT_EQ(action->currentObject(), box);
    ASSERT_EQ(transformation->currentObject(), box);

    main->slotCloseTab(0);
    EXPECT_EQ(action->view(), nullptr);
    EXPECT_EQ(transformation->view(), nullptr);
    EXPECT_EQ(action->currentObject(), SmartPtr<Object>());
    bool asked = false;
    // Runs once the event loop is next entered. Any modal dialog then open is recorded and
    // rejected, so a dialog asked by mistake fails the test instead of blocking it.
    QTimer::singleShot(0, [&asked] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            asked = true;
            modal->reject();
        }
    });
    for (QWidget* dialog : std::initializer_list<QWidget*>{action, transformation}) {
        for (auto* button : dialog->findChildren<QwtToolButton*>()) {
            if (button->text().startsWith("New")) {
                EXPECT_FALSE(button->isEnabled());
                // Clicking a disabled button does nothing. The New slots are also called directly
                // below, to cover the path that bypasses the button.
                button->click();
            }
        }
    }
    action->slotActionNew();
    transformation->slotNew();
    // Runs the single-shot check.
    QApplication::processEvents();
    EXPECT_FALSE(asked);
}

TEST_F(DialogMainTabsTest, GroupTabsFollowTheirFileView)
{
    const std::string file = dir.path("a.q2d");
    openGroupTab(file);
    ASSERT_EQ(tabs()->count(), 2);
    View* group = viewAt(1);
    EXPECT_TRUE(group->isGroupContent());
    EXPECT_EQ(group->getName(), "Parts");
    // Group tabs are drawn in red.
    EXPECT_EQ(tabs()->tabBar()->tabTextColor(1), QColor(255, 0, 0));
    EXPECT_EQ(main->recentFiles().first().toStdString(), file);

    // Its edits mark the file view: only the file tab shows "*".
    group->setEdited(true);
    main->updateTabTitle();
    EXPECT_EQ(tabs()->tabText(0), "a*");
    EXPECT_EQ(tabs()->tabText(1), "Parts");
    // A group tab closes without a question, even with edits.
    main->slotCloseTab(1);
    EXPECT_EQ(tabs()->count(), 1);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Warning), 0);

    // Opened again, it goes with its file tab, whose question is the only one.
    main->slotToolButtonRelease(24);
    tabs()->setCurrentIndex(0);
    main->slotToolButtonRelease(24);
    ASSERT_EQ(tabs()->count(), 3);
    dialogs.answerButton(QMessageBox::No);
    // Closing the file tab removes both group tabs with a single question.
    main->slotCloseTab(0);
    EXPECT_EQ(tabs()->count(), 0);
    EXPECT_EQ(dialogs.count(ScriptedDialogs::Warning), 1);
}

TEST_F(DialogMainTabsTest, AGroupTabWhoseGroupIsDeletedGoesWhenSelected)
{
    openGroupTab(dir.path("a.q2d"));
    tabs()->setCurrentIndex(0);
    // The group is still selected in the file view.
    main->currentView()->deleteSelectedObjects(nullptr);
    // Switching to that tab removes it, warns once, and leaves the file view current.
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(tabs()->count(), 1);
    ASSERT_EQ(dialogs.count(ScriptedDialogs::Warning), 1);
    EXPECT_EQ(dialogs.asked().back().title, "Quarn2D Warning");
    EXPECT_EQ(dialogs.asked().back().text, "Group does not exist anymore !\n");
    EXPECT_EQ(currentName(), dir.path("a.q2d"));
}

TEST_F(DialogMainTabsTest, EditGroupContentNeedsASelectedGroup)
{
    QuarnEditorTest::writeGroupView(dir.path("a.q2d"));
    main->createView(QString::fromStdString(dir.path("a.q2d")));
    // Nothing is selected, so command 24 opens nothing.
    main->slotToolButtonRelease(24);
    EXPECT_EQ(tabs()->count(), 1);
    // A rectangle inside the group is no group.
    View* view = main->currentView();
    // Selects a rectangle inside the group, which is not a group itself.
    view->objects().first()->objects().first()->setSelected(true);
    main->slotToolButtonRelease(24);
    EXPECT_EQ(tabs()->count(), 1);
    // A selected top-level rectangle opens no tab either.
    view->objects().append(SmartPtr<Object>(new Rectangle));
    view->objects().back()->setSelected(true);
    main->slotToolButtonRelease(24);
    EXPECT_EQ(tabs()->count(), 1);
}

TEST_F(DialogMainTabsTest, ZoomBoxTextSetsTheZoom)
{
    main->createView(QString::fromStdString(dir.path("a.q2d")));
    const struct
    {
        const char* text;
        double zoom;
    } cases[] = {{"150 %", 1.5}, {"75", 0.75}, {"abc", CanvasZoom::kMin}, {"99999999999 %", CanvasZoom::kMin},
                 {"20000 %", CanvasZoom::kMax}};
    QComboBox* box = QuarnEditorTest::MainWindowParts(*main).zoom;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emitting textActivated acts as if the user picked the text from the combo box.
        emit box->textActivated(c.text);
        EXPECT_NEAR(main->currentView()->getZoom(), c.zoom, 1e-6);
    }
}
