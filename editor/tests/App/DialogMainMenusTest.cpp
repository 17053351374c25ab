// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// The menu bar: fixed menus, the File menu's recent files and the Window
// menu's tab entries.
#include "App/DialogMain.h"

#include "Kit/Property.h"
#include "App/Quarn.h"
#include "Model/Group.h"

#include "support/EditorStart.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Quarn2D;
using QuarnEditorTest::addViewTab;
using QuarnEditorTest::parseEditorArguments;

// Runs at static initialisation, so the surface format is installed before any test below builds a
// DialogMain; the bool exists only to run the lambda.
static const bool kFormat = [] {
    Quarn::installSurfaceFormat();
    return true;
}();

namespace {

// Renders an icon at a fixed 24 by 24 size into an image, so two icons can be compared pixel for
// pixel with QImage equality.
QImage picture(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24)).toImage();
}

// Matches the exact title, ampersand included, and skips plain actions because their menu() is
// null; returns null when nothing matches, so callers assert before using the result.
QMenu* menuNamed(QWidget* parent, const QString& title)
{
    for (QAction* entry : parent->actions()) {
        if (entry->menu() && entry->text() == title)
            return entry->menu();
    }
    return nullptr;
}

// A menu as one line: command ids, "|" for a separator, ">Title" for a submenu.
QString outline(QMenu* menu)
{
    QStringList parts;
    // A plain action is written as its data read as an int, so an action without data shows as 0.
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator())
            parts << "|";
        else if (entry->menu())
            parts << ">" + entry->text();
        else
            parts << QString::number(entry->data().toInt());
    }
    return parts.join(' ');
}

// Writes RecentFile1 to RecentFile6; QStringList::value gives an empty string past the end, so
// setRecentFiles({}) blanks all six slots.
void setRecentFiles(const QStringList& files)
{
    for (int i = 0; i < 6; ++i)
        Property::instance().setString("RecentFile" + std::to_string(i + 1), files.value(i).toStdString());
}

} // namespace

TEST(DialogMainMenusTest, MenuBarHoldsTheFixedMenus)
{
    parseEditorArguments({});
    DialogMain dialogMain;
    QMenuBar* bar = dialogMain.menuBar();

    QStringList titles;
    for (QAction* entry : bar->actions()) {
        ASSERT_NE(entry->menu(), nullptr);
        titles << entry->text();
        // Only the Edit menu may be torn off; the streamed title names the failing menu.
        EXPECT_EQ(entry->menu()->isTearOffEnabled(), entry->text() == "&Edit") << entry->text().toStdString();
    }
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "&Object", "&Config", "&Run", "&Window", "&Help"}));

    QMenu* view = menuNamed(bar, "&View");
    QMenu* object = menuNamed(bar, "&Object");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(object, nullptr);
    // Each row holds a path for the trace, the menu found by title and its expected outline. The
    // Window row is empty because its entries appear only after aboutToShow. The File row has two
    // separators here, while a shown File menu with no recent files has three.
    const struct
    {
        const char* path;
        QMenu* menu;
        const char* entries;
    } rows[] = {
        {"File", menuNamed(bar, "&File"), "0 1 2 28 | | 3 33"},
        {"Edit", menuNamed(bar, "&Edit"), "11 29 | 9 5 6 7 8 | 10 | 18 19"},
        {"View", view, ">&Toolbars >&Zoom 25 77 78 26 40 51"},
        {"View/Zoom", menuNamed(view, "&Zoom"), "42 43 44 45 46 47 48 49"},
        {"Object", object,
         "53 55 56 | 24 132 >Arrange Objects >Group Objects >Align >Distribute >Size >Scale >Mirror >Rotate"},
        {"Object/Arrange", menuNamed(object, "Arrange Objects"), "16 17 20 21"},
        {"Object/Group", menuNamed(object, "Group Objects"), "22 23"},
        {"Object/Align", menuNamed(object, "Align"), "71 72 73 74 75 76"},
        {"Object/Distribute", menuNamed(object, "Distribute"), "87 79 80 81 82 83 84 85 86"},
        {"Object/Size", menuNamed(object, "Size"), "101 102 103"},
        {"Object/Scale", menuNamed(object, "Scale"), "63 64 65"},
        {"Object/Mirror", menuNamed(object, "Mirror"), "66 67"},
        {"Object/Rotate", menuNamed(object, "Rotate"), "68 69 70"},
        {"Config", menuNamed(bar, "&Config"), "104 105 107 106"},
        {"Run", menuNamed(bar, "&Run"), "108 110"},
        {"Window", menuNamed(bar, "&Window"), ""},
        {"Help", menuNamed(bar, "&Help"), "117 119"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // Stops this row before outline() could be handed a null menu.
        ASSERT_NE(row.menu, nullptr);
        EXPECT_EQ(outline(row.menu), row.entries);
    }
    // The entries are the table's own actions, shared with the tool bars.
    EXPECT_EQ(menuNamed(bar, "&Edit")->actions().first(), dialogMain.action(11));
}

TEST(DialogMainMenusTest, FileMenuNumbersTheNonEmptyRecentFilesFrom34)
{
    // Each row holds the six stored paths, the File outline after showing, and the texts expected
    // on the recent-file actions in order.
    const struct
    {
        const char* name;
        QStringList files;
        const char* entries;
        QStringList shown;
    } rows[] = {
        {"two of six", {"/v/new.q2d", "/v/old.q2d", "", "", "", ""}, "0 1 2 28 | | 34 35 | 3 33",
         {"/v/new.q2d", "/v/old.q2d"}},
        {"gap first", {"", "/v/a.q2d", "", "/v/ä b.q", "", ""}, "0 1 2 28 | | 34 35 | 3 33", {"/v/a.q2d", "/v/ä b.q"}},
        {"none", {"", "", "", "", "", ""}, "0 1 2 28 | | | 3 33", {}},
        {"six", {"/1", "/2", "/3", "/4", "/5", "/6"}, "0 1 2 28 | | 34 35 36 37 38 39 | 3 33",
         {"/1", "/2", "/3", "/4", "/5", "/6"}},
    };
    // In "gap first" only slots 2 and 4 hold paths, so they take ids 34 and 35 in slot order and
    // the empty slots leave no hole in the ids.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        setRecentFiles(row.files);
        parseEditorArguments({});
        DialogMain dialogMain;
        QMenu* file = menuNamed(dialogMain.menuBar(), "&File");
        // Twice: a rebuild replaces the entries instead of adding to them.
        emit file->aboutToShow();
        emit file->aboutToShow();
        EXPECT_EQ(outline(file), row.entries);
        // The action with id 34 + i carries the i-th non-empty path.
        for (int i = 0; i < row.shown.size(); ++i)
            EXPECT_EQ(dialogMain.action(34 + i)->text(), row.shown[i]);
        // Ids past the last shown path, up to 39, keep the text "Load"; with six paths this loop
        // runs zero times.
        for (int id = 34 + static_cast<int>(row.shown.size()); id <= 39; ++id)
            EXPECT_EQ(dialogMain.action(id)->text(), "Load") << id;
    }
    // Blanks all six slots so later tests start with no recent files.
    setRecentFiles({});
}

TEST(DialogMainMenusTest, WindowMenuWithoutTabsOffersDisabledClosing)
{
    parseEditorArguments({});
    DialogMain dialogMain;
    QMenu* window = menuNamed(dialogMain.menuBar(), "&Window");
    emit window->aboutToShow();
    // With no tabs, the menu holds the two fixed actions and a separator; both actions exist but
    // are disabled.
    EXPECT_EQ(outline(window), "125 124 |");
    EXPECT_FALSE(dialogMain.action(125)->isEnabled());
    EXPECT_FALSE(dialogMain.action(124)->isEnabled());
}

TEST(DialogMainMenusTest, WindowMenuListsTheTabsAndSelectsOne)
{
    parseEditorArguments({});
    DialogMain dialogMain;
    // A tab loaded from a path takes that path as its name in the menu.
    View* first = addViewTab(dialogMain)->quarnWidget()->view();
    first->loadView("/views/one.q2d");
    addViewTab(dialogMain)->quarnWidget()->view()->loadView("/views/two.q2d");
    SmartPtr<Object> group(new Group);
    first->objects().append(group);
    // The third tab shows the group's content from the first view, so its name comes from
    // getName() rather than from a path.
    View* content = addViewTab(dialogMain)->quarnWidget()->view();
    ASSERT_TRUE(content->loadView(first, group));
    QTabWidget* tabs = dialogMain.tabWidget();
    // Tab 1 becomes current, so its entry is the one expected to be checked.
    tabs->setCurrentIndex(1);

    QMenu* window = menuNamed(dialogMain.menuBar(), "&Window");
    emit window->aboutToShow();
    // The tab entries follow the separator and carry data 0, 1 and 2, one per tab in order.
    EXPECT_EQ(outline(window), "125 124 | 0 1 2");
    EXPECT_TRUE(dialogMain.action(125)->isEnabled());
    EXPECT_TRUE(dialogMain.action(124)->isEnabled());

    // mid(3) skips the two fixed actions and the separator.
    const QList<QAction*> entries = window->actions().mid(3);
    ASSERT_EQ(entries.size(), 3);
    const QStringList names = {"/views/one.q2d", "/views/two.q2d", QString::fromStdString(content->getName())};
    const QImage shapes = picture(QIcon(":/icons/iconShapes.svg"));
    const QImage groupIcon = picture(QIcon(":/icons/iconGroup.svg"));
    // The two icons must differ, or the icon check below could not tell the group tab from a
    // shapes tab.
    ASSERT_NE(shapes, groupIcon);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i]->text(), names[i]);
        EXPECT_TRUE(entries[i]->isCheckable());
        EXPECT_EQ(entries[i]->isChecked(), i == 1);
        // Only the tab showing the group's content gets the group icon.
        EXPECT_EQ(picture(entries[i]->icon()), i == 2 ? groupIcon : shapes);
    }

    // Triggering an entry makes its tab the current one.
    entries[0]->trigger();
    EXPECT_EQ(tabs->currentIndex(), 0);

    // The next showing deletes the entries of this one.
    QPointer<QAction> old = entries[0];
    emit window->aboutToShow();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(outline(window), "125 124 | 0 1 2");
    // The first tab entry is now checked because tab 0 became current.
    EXPECT_TRUE(window->actions()[3]->isChecked());
}
