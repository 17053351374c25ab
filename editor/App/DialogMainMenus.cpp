// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar; the File and Window menus are rebuilt on every showing.
#include "DialogMain.h"

#include "DialogView.h"
#include "Canvas/QuarnWidget.h"
#include "View/View.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <initializer_list>

namespace Quarn2D {

namespace {

// Command ids in order; -1 is a separator.
constexpr int kSeparator = -1;

} // namespace

// Each entry is the action that action(id) returns for a command id, so one action can sit in
// several menus.
void DialogMain::createMenu()
{
    // Ids are added in list order, and each kSeparator adds a new separator owned by the menu.
    auto fill = [this](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (id == kSeparator)
                menu->addSeparator();
            else
                menu->addAction(action(id));
        }
    };
    QMenuBar* bar = menuBar();

    mpMenuFile = bar->addMenu(tr("&File"));
    // The double separator matches the rebuilt menu, where the recent files go between two
    // separators. Before the first showing the File menu has no recent entries and one separator
    // fewer.
    fill(mpMenuFile, {0, 1, 2, 28, kSeparator, kSeparator, 3, 33});
    // The menu is rebuilt on every opening, so the recent list follows mRecentFiles.
    connect(mpMenuFile, &QMenu::aboutToShow, this, &DialogMain::slotMenuFileAbout);

    mpMenuEdit = bar->addMenu(tr("&Edit"));
    mpMenuEdit->setTearOffEnabled(true);
    fill(mpMenuEdit, {11, 29, kSeparator, 9, 5, 6, 7, 8, kSeparator, 10, kSeparator, 18, 19});

    mpMenuView = bar->addMenu(tr("&View"));
    // Filled by the tool bar and dock set-up.
    mpMenuToolbars = mpMenuView->addMenu(tr("&Toolbars"));
    mpMenuZoom = mpMenuView->addMenu(tr("&Zoom"));
    // These are commandZoom's ids, giving factors 0.1 up to 9.0.
    fill(mpMenuZoom, {42, 43, 44, 45, 46, 47, 48, 49});
    // These are the toggleSetter ids; refreshToggles sets their checked state from the current
    // view's workspace.
    fill(mpMenuView, {25, 77, 78, 26, 40, 51});

    mpMenuObject = bar->addMenu(tr("&Object"));
    fill(mpMenuObject, {53, 55, 56, kSeparator, 24, 132});
    mpMenuArrange = mpMenuObject->addMenu(tr("Arrange Objects"));
    fill(mpMenuArrange, {16, 17, 20, 21});
    mpMenuGroup = mpMenuObject->addMenu(tr("Group Objects"));
    fill(mpMenuGroup, {22, 23});
    mpMenuAlign = mpMenuObject->addMenu(tr("Align"));
    fill(mpMenuAlign, {71, 72, 73, 74, 75, 76});
    mpMenuDistribute = mpMenuObject->addMenu(tr("Distribute"));
    // Clone (87) is listed first in Distribute; the dispatcher asks for its value in a modal
    // dialog.
    fill(mpMenuDistribute, {87, 79, 80, 81, 82, 83, 84, 85, 86});
    mpMenuSize = mpMenuObject->addMenu(tr("Size"));
    fill(mpMenuSize, {101, 102, 103});
    mpMenuScale = mpMenuObject->addMenu(tr("Scale"));
    fill(mpMenuScale, {63, 64, 65});
    mpMenuMirror = mpMenuObject->addMenu(tr("Mirror"));
    fill(mpMenuMirror, {66, 67});
    mpMenuRotate = mpMenuObject->addMenu(tr("Rotate"));
    fill(mpMenuRotate, {68, 69, 70});

    mpMenuConfig = bar->addMenu(tr("&Config"));
    fill(mpMenuConfig, {104, 105, 107, 106});

    mpMenuRun = bar->addMenu(tr("&Run"));
    fill(mpMenuRun, {108, 110});

    mpMenuWindow = bar->addMenu(tr("&Window"));
    // This menu has no entries until its first showing fills it.
    connect(mpMenuWindow, &QMenu::aboutToShow, this, &DialogMain::slotMenuWindowAbout);

    mpMenuHelp = bar->addMenu(tr("&Help"));
    fill(mpMenuHelp, {117, 119});
}

// The shared actions removed by clear() survive and are added back in the same order as createMenu
// uses.
void DialogMain::slotMenuFileAbout()
{
    // clear() deletes only the actions the menu owns: the separators.
    mpMenuFile->clear();
    for (int id : {0, 1, 2, 28})
        mpMenuFile->addAction(action(id));
    mpMenuFile->addSeparator();
    mpMenuFile->addSeparator();
    // Empty entries are skipped without using up a slot, so the ids stay
    // consecutive; the dispatcher counts the same way.
    int slot = 0;
    for (const QString& path : mRecentFiles) {
        if (path.isEmpty())
            continue;
        // The list stops at the first slot that has no action. For example, with paths {"a", "",
        // "b"}, "a" goes to id 34 and "b" to id 35, and fileCommand's id 35 skips the empty path
        // the same way.
        QAction* recent = action(34 + slot);
        if (!recent)
            break;
        // Slot actions are reused, so their text is set again on every showing.
        recent->setText(path);
        mpMenuFile->addAction(recent);
        ++slot;
    }
    mpMenuFile->addSeparator();
    mpMenuFile->addAction(action(3));
    mpMenuFile->addAction(action(33));
}

void DialogMain::slotMenuWindowAbout()
{
    // This deletes the previous per-tab entries, which the menu owns, and detaches the two shared
    // close actions.
    mpMenuWindow->clear();
    QAction* closeAll = action(125);
    QAction* closeCurrent = action(124);
    mpMenuWindow->addAction(closeAll);
    mpMenuWindow->addAction(closeCurrent);
    mpMenuWindow->addSeparator();
    // Both close actions are disabled when no tab is open.
    const bool anyTab = mpTabWidget->count() > 0;
    closeAll->setEnabled(anyTab);
    closeCurrent->setEnabled(anyTab);

    for (int i = 0; i < mpTabWidget->count(); ++i) {
        // Every tab starts with the shapes icon; a page whose view is group content gets the group
        // icon.
        QIcon icon(":/icons/iconShapes.svg");
        QString text = mpTabWidget->tabText(i);
        if (auto* page = qobject_cast<DialogView*>(mpTabWidget->widget(i))) {
            const View* view = page->quarnWidget()->view();
            // A DialogView page is listed by its view's name; any other widget keeps its tab text.
            text = QString::fromStdString(view->getName());
            if (view->isGroupContent())
                icon = QIcon(":/icons/iconGroup.svg");
        }
        // Owned by the menu, so the next clear() deletes it.
        auto* entry = new QAction(icon, text, mpMenuWindow);
        entry->setCheckable(true);
        entry->setChecked(i == mpTabWidget->currentIndex());
        // The tab index is stored with the entry, and it matches the tabs only as they were at
        // this showing.
        entry->setData(i);
        // When clear() deletes an entry, Qt also removes it from the action group.
        mpTabEntryGroup->addAction(entry);
        mpMenuWindow->addAction(entry);
    }
}

} // namespace Quarn2D
