// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// The main window's frame: what construction builds, the titles, the
// style-file watch and the reactions to the preferences and the status bar.
#include "App/DialogMain.h"

#include "App/DialogPreferencesView.h"
#include "App/DialogStatusBar.h"
#include "Kit/Property.h"
#include "App/Quarn.h"
#include "Kit/QuarnContext.h"
#include "App/StyleHandler.h"
#include "Kit/QwtLineEdit.h"
#include "View/ViewData.h"

#include "support/EditorStart.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Quarn2D;
using QuarnEditorTest::addViewTab;
using QuarnEditorTest::parseEditorArguments;
using QuarnEditorTest::TempDir;

// The surface format is installed while statics are initialised, before any test builds a
// DialogMain; the bool only gives the lambda a place to run.
static const bool kFormat = [] {
    Quarn::installSurfaceFormat();
    return true;
}();

TEST(DialogMainTest, ConstructionBuildsTheFrame)
{
    // With no arguments no style file is named, so construction starts no style timer.
    parseEditorArguments({});
    // Only the second recent slot is filled, and it shows at index 1 of the six-entry list. It is
    // cleared again at the end so later tests see an empty list.
    Property::instance().setString("RecentFile2", "/views/b.q2d");
    DialogMain dialogMain;

    EXPECT_TRUE(dialogMain.isVisible());
    EXPECT_EQ(dialogMain.size(), QSize(1060, 700));
    // With no view yet, the title built at construction is "Quarn2D" plus two spaces. After
    // updateWindowTitle with no view it is plain "Quarn2D", as checked further down.
    EXPECT_EQ(dialogMain.windowTitle(), "Quarn2D  ");
    EXPECT_FALSE(dialogMain.windowIcon().isNull());
    EXPECT_EQ(dialogMain.recentFiles(), QStringList({"", "/views/b.q2d", "", "", "", ""}));

    QTabWidget* tabs = dialogMain.tabWidget();
    // The tab widget sits directly in the central widget, with no frame between them.
    EXPECT_EQ(tabs->parentWidget(), dialogMain.centralWidget());
    EXPECT_TRUE(tabs->tabsClosable());
    EXPECT_TRUE(tabs->isMovable());
    auto* corner = qobject_cast<QToolButton*>(tabs->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->text(), "+");
    EXPECT_EQ(corner->toolTip(), "Add new View");

    // The window's status bar is the editor's own status bar, not a generic one.
    EXPECT_EQ(dialogMain.statusBar(), dialogMain.dialogStatusBar());
    EXPECT_EQ(dialogMain.styleTimer(), nullptr);
    EXPECT_EQ(dialogMain.currentWidget(), nullptr);
    EXPECT_EQ(dialogMain.currentView(), nullptr);
    Property::instance().setString("RecentFile2", "");
}

// The tab widget gives its corner the tab bar's height, which is 0 without tabs.
TEST(DialogMainTest, TheAddButtonShowsAndAddsATabWithNoTabOpen)
{
    parseEditorArguments({});
    DialogMain dialogMain;
    // Waiting for the window to be exposed makes the corner button's geometry real before it is
    // measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogMain));
    QTabWidget* tabs = dialogMain.tabWidget();
    auto* corner = qobject_cast<QToolButton*>(tabs->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(corner, nullptr);

    // Events are processed first so the layout settles after a tab is added or closed before the
    // corner is measured.
    const auto reachable = [&] {
        QApplication::processEvents();
        EXPECT_TRUE(corner->isVisible());
        EXPECT_FALSE(corner->geometry().isEmpty()) << corner->width() << "x" << corner->height();
        // Nothing lies over it.
        EXPECT_EQ(tabs->childAt(corner->geometry().center()), corner);
    };
    ASSERT_EQ(tabs->count(), 0);
    reachable();
    // A click on "+" is the only thing that adds a tab here, so the count going from 0 to 1 proves
    // the click got through.
    QTest::mouseClick(corner, Qt::LeftButton);
    ASSERT_EQ(tabs->count(), 1);
    reachable();

    // Again after the last tab went.
    dialogMain.slotCloseTab(0);
    // Closing tab 0 leaves no tabs again, the case where the corner could collapse to zero height.
    ASSERT_EQ(tabs->count(), 0);
    reachable();
    QTest::mouseClick(corner, Qt::LeftButton);
    EXPECT_EQ(tabs->count(), 1);
}

TEST(DialogMainTest, TitlesFollowTheViewNameAndEditedState)
{
    parseEditorArguments({});
    DialogMain dialogMain;
    // addViewTab returns the new page, which becomes current, so currentView and currentWidget
    // refer to it below.
    DialogView* page = addViewTab(dialogMain);
    View* view = page->quarnWidget()->view();
    // A file that does not load still names the view.
    view->loadView("/tmp/a.b.q2d");
    // Marking the view edited is what adds the "*" to both titles.
    view->setEdited(true);
    EXPECT_EQ(dialogMain.currentView(), view);
    EXPECT_EQ(dialogMain.currentWidget(), page->quarnWidget());

    // The updates are called directly, so the titles checked here do not depend on any signal
    // reaching the window.
    dialogMain.updateTabTitle();
    dialogMain.updateWindowTitle();
    QTabWidget* tabs = dialogMain.tabWidget();
    // "a.b.q2d" is cut at its first point, giving "a", and the edited mark is appended. The
    // tooltip keeps the full path.
    EXPECT_EQ(tabs->tabText(0), "a*");
    EXPECT_EQ(tabs->tabToolTip(0), "/tmp/a.b.q2d");
    // The window title wraps the path and mark in parentheses and keeps the same two trailing
    // spaces as the construction title.
    EXPECT_EQ(dialogMain.windowTitle(), "Quarn2D (/tmp/a.b.q2d*)  ");

    view->setEdited(false);
    dialogMain.updateTabTitle();
    dialogMain.updateWindowTitle();
    EXPECT_EQ(tabs->tabText(0), "a");
    EXPECT_EQ(dialogMain.windowTitle(), "Quarn2D (/tmp/a.b.q2d)  ");

    // Removing the only tab leaves no current view, and the title drops to plain "Quarn2D" with no
    // spaces.
    tabs->removeTab(0);
    dialogMain.updateWindowTitle();
    EXPECT_EQ(dialogMain.windowTitle(), "Quarn2D");
}

// Each row traces the cut. "plant.main" gives "plant" because the first point counts, not the
// last. A point in a folder name ("/a.b/c") is ignored. A leading point leaves "". A path ending
// in "/" has no file name, so it also gives "".
TEST(DialogMainTest, TabTextIsTheFileNameUpToItsFirstPoint)
{
    parseEditorArguments({});
    DialogMain dialogMain;
    const struct
    {
        const char* name;
        const char* text;
    } rows[] = {
        {"dir/plant.main.q2d", "plant"}, {"plant", "plant"}, {"/a.b/c", "c"}, {".hidden.q2d", ""}, {"dir/", ""},
    };
    QTabWidget* tabs = dialogMain.tabWidget();
    // The rows are added in order, so tab i holds row i.
    for (const auto& row : rows)
        addViewTab(dialogMain)->quarnWidget()->view()->loadView(row.name);
    // A page that is no view window keeps its text and has no canvas.
    tabs->setCurrentIndex(tabs->addTab(new QWidget, "other"));

    // One call rewrites the text and tooltip of every view tab, not only the current one.
    dialogMain.updateTabTitle();
    for (int i = 0; i < static_cast<int>(std::size(rows)); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(tabs->tabText(i), rows[i].text);
        EXPECT_EQ(tabs->tabToolTip(i), rows[i].name);
    }
    EXPECT_EQ(tabs->tabText(tabs->count() - 1), "other");
    // The current page is a plain QWidget, so it has no canvas and no view.
    EXPECT_EQ(dialogMain.currentWidget(), nullptr);
    EXPECT_EQ(dialogMain.currentView(), nullptr);
    dialogMain.updateWindowTitle();
    EXPECT_EQ(dialogMain.windowTitle(), "Quarn2D");
}

TEST(DialogMainTest, StyleWatchInstallsTheSheetWhenTheFileTimeChanges)
{
    TempDir dir;
    const std::string path = dir.write("my.css", "QLabel { color: #111111; }\n");
    // "-s" names the style file to watch; only then is a timer created.
    parseEditorArguments({"-s", path});
    DialogMain dialogMain;

    QTimer* timer = dialogMain.styleTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 500);
    // The timer is stopped so that only explicit tick() calls run the check.
    timer->stop();

    // The sheet is reset to the sentinel before each check. If the check installs nothing, the
    // sentinel survives and shows that.
    const QString sentinel = "QWidget { }";
    auto tick = [&] {
        qApp->setStyleSheet(sentinel);
        dialogMain.slotCheckStyle();
        return qApp->styleSheet();
    };
    // The first check installs the file because no time has been seen yet. The second sees the
    // same time and leaves the sentinel alone.
    EXPECT_TRUE(tick().contains("#111111"));
    EXPECT_EQ(tick(), sentinel);

    dir.write("my.css", "QLabel { color: #222222; }\n");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification time is moved a minute ahead so it surely differs from the time last seen,
    // even if the rewrite lands within the same second.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(tick().contains("#222222"));
    EXPECT_EQ(tick(), sentinel);

    // Gone: the last text once more, then nothing until the file is back.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    // After removal the last text read is installed once more. Every later check leaves the
    // sentinel.
    EXPECT_TRUE(tick().contains("#222222"));
    EXPECT_EQ(tick(), sentinel);
    // The application's sheet is global, so it is cleared for later tests.
    qApp->setStyleSheet(QString());
}

TEST(DialogMainTest, StatusBarAndViewPreferencesMarkTheCurrentViewEdited)
{
    parseEditorArguments({});
    DialogMain dialogMain;
    // Without a view neither reaction has anything to mark.
    emit dialogMain.dialogStatusBar()->signalChanged();
    // These emits must simply not fail; with no view there is nothing to check.
    emit dialogMain.dialogPreferencesView()->signalChanged();

    View* view = addViewTab(dialogMain)->quarnWidget()->view();
    emit dialogMain.dialogStatusBar()->signalChanged();
    EXPECT_TRUE(view->edited());

    view->setEdited(false);
    // The snap space is changed in the view's own data. The preferences reaction then copies it
    // into the status bar field as "7.5", besides marking the view edited.
    view->data()->mWorkspace.setSnapSpace(7.5);
    emit dialogMain.dialogPreferencesView()->signalChanged();
    EXPECT_TRUE(view->edited());
    EXPECT_EQ(dialogMain.dialogStatusBar()->snapField()->text(), "7.5");
}

TEST(DialogMainTest, ContextHasNoViewUntilTheEditorIsPublished)
{
    parseEditorArguments({});
    DialogMain dialogMain;
    addViewTab(dialogMain);
    // Building a DialogMain and adding a tab does not make it Quarn's instance, so a context finds
    // no view.
    EXPECT_EQ(Quarn::instance(), nullptr);
    EXPECT_EQ(QuarnContext().currentView(), nullptr);
}
