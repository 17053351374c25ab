// SPDX-License-Identifier: GPL-3.0-or-later
// The eye and lock toggles of single objects, the two all-buttons and the
// browser's context menu.
#include "WidgetObjectBrowser.h"

#include "BrowserItemRole.h"
#include "BrowserMetaTypes.h"

#include "Kit/QwtToolButton.h"
#include "Kit/QwtTreeWidget.h"
#include "View/View.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>

namespace Quarn2D {

// Runs for the eye box of one object row. The undo step is registered before the object changes,
// and selectionChanged is sent even when the row holds no object.
void WidgetObjectBrowser::slotVisible(const QModelIndex& index, bool visible)
{
    if (!mView)
        return;
    mView->registerUndo("Visible");
    // The row's object comes from its RoleObject data; transformation and action rows give a null
    // handle here and change nothing.
    const SmartPtr<Object> object = index.data(RoleObject).value<SmartPtr<Object>>();
    if (!object.isNull()) {
        object->setVisibleEnabled(visible);
        // A hidden object leaves the selection.
        if (!visible)
            object->setSelected(false);
    }
    emit selectionChanged();
}

// The lock box's counterpart of slotVisible. A locked object is deselected just as a hidden one
// is.
void WidgetObjectBrowser::slotEditable(const QModelIndex& index, bool edit)
{
    if (!mView)
        return;
    mView->registerUndo("Locked");
    const SmartPtr<Object> object = index.data(RoleObject).value<SmartPtr<Object>>();
    if (!object.isNull()) {
        object->setEditEnabled(edit);
        if (!edit)
            object->setSelected(false);
    }
    emit selectionChanged();
}

// The button has already changed its checked state when this runs, so that state is the new
// visibility for every object at every depth. Unlike slotVisible, nothing is deselected here.
void WidgetObjectBrowser::slotShowHideAll()
{
    if (!mView)
        return;
    mView->registerUndo("Visible");
    const bool visible = mButtonShowAll->isChecked();
    setVisibleEnabled(mView->objects(), visible);
    emit selectionChanged();
    // The icon follows the new state, e.g. checked gives the open eye.
    mButtonShowAll->setIcon(
        QIcon(visible ? QStringLiteral(":/icons/iconVisibleOn.svg") : QStringLiteral(":/icons/iconVisibleOff.svg")));
    // Rebuilds the rows so each row's eye box shows the new state, at once or when the 200 ms
    // window ends.
    update(mView);
}

void WidgetObjectBrowser::slotEditAll()
{
    if (!mView)
        return;
    mView->registerUndo("Locked");
    const bool edit = mButtonEditAll->isChecked();
    setEditEnabled(mView->objects(), edit);
    emit selectionChanged();
    mButtonEditAll->setIcon(
        QIcon(edit ? QStringLiteral(":/icons/iconUnlocked.svg") : QStringLiteral(":/icons/iconLocked.svg")));
    update(mView);
}

// Walks each object's child list too, so nested objects get the same value; null entries are
// skipped along with their children.
void WidgetObjectBrowser::setVisibleEnabled(PtrList<Object>& list, bool visible)
{
    for (SmartPtr<Object>& object : list) {
        if (object.isNull())
            continue;
        object->setVisibleEnabled(visible);
        setVisibleEnabled(object->objects(), visible);
    }
}

void WidgetObjectBrowser::setEditEnabled(PtrList<Object>& list, bool edit)
{
    for (SmartPtr<Object>& object : list) {
        if (object.isNull())
            continue;
        object->setEditEnabled(edit);
        setEditEnabled(object->objects(), edit);
    }
}

void WidgetObjectBrowser::slotToolTip(const QString& tooltip)
{
    mTree->setToolTip(tooltip);
}

void WidgetObjectBrowser::slotContextMenu(QPoint point)
{
    // The tree reports the point in its viewport's coordinates.
    mMenu->popup(mTree->viewport()->mapToGlobal(point));
}

void WidgetObjectBrowser::slotAction(QAction* pAction)
{
    // The id stored by createAction comes back here, so signalToolButton carries the table's
    // number unchanged.
    if (pAction)
        emit signalToolButton(pAction->data().toInt());
}

// Registers the action by id in mActions, where createMenus looks it up; a second action with the
// same id would take over the entry.
QAction* WidgetObjectBrowser::createAction(int id, const QIcon& icon, const QString& text, QObject* parent)
{
    auto* action = new QAction(icon, text, parent);
    // The id rides in the action's data, since the group reports only the action.
    action->setData(id);
    mActions[id] = action;
    return action;
}

void WidgetObjectBrowser::createActions()
{
    mActionGroup = new QActionGroup(this);
    connect(mActionGroup, &QActionGroup::triggered, this, &WidgetObjectBrowser::slotAction);
    struct Row
    {
        int id;
        const char* icon;
        const char* text;
    };
    // The ids are passed on as they stand; each must be unique and never 0, which createMenus uses
    // as a separator.
    static const Row rows[] = {
        {53, ":/icons/iconProperties.svg", QT_TR_NOOP("&Properties")},
        {55, ":/icons/iconAction.svg", QT_TR_NOOP("&Action Routines")},
        {133, ":/icons/iconAction.svg", QT_TR_NOOP("Center Selected Object")},
        {24, ":/icons/iconGroup.svg", QT_TR_NOOP("Edit Group Content")},
        {11, ":/icons/iconUndo.svg", QT_TR_NOOP("&Undo")},
        {9, ":/icons/iconCut.svg", QT_TR_NOOP("&Cut")},
        {5, ":/icons/iconCopy.svg", QT_TR_NOOP("&Copy")},
        {6, ":/icons/iconPaste.svg", QT_TR_NOOP("&Paste")},
    };
    for (const Row& row : rows)
        createAction(row.id, QIcon(QLatin1String(row.icon)), tr(row.text), mActionGroup);
}

// Needs createActions to have run first: every non-zero id in the order must already be in
// mActions.
void WidgetObjectBrowser::createMenus()
{
    mMenu = new QMenu(this);
    const int order[] = {53, 55, 0, 24, 133, 0, 11, 9, 5, 6, 0};
    for (int id : order) {
        if (id == 0)
            mMenu->addSeparator();
        else
            mMenu->addAction(mActions[id]);
    }
}

} // namespace Quarn2D
