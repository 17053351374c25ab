// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's selection in both directions, names, scrolling and double clicks.
#include "WidgetObjectBrowser.h"

#include "BrowserItemRole.h"
#include "BrowserMetaTypes.h"

#include "Kit/QwtTreeWidget.h"
#include "View/View.h"

#include <QTreeWidgetItem>

#include <vector>

namespace Quarn2D {

void WidgetObjectBrowser::updateSelection()
{
    if (!mView)
        return;
    mUpdating = true;
    mScrollItem = nullptr;
    updateSelection(mView->objects());
    if (mScrollItem)
        mTree->scrollToItem(mScrollItem);
    mUpdating = false;
}

void WidgetObjectBrowser::updateSelection(PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        if (object.isNull())
            continue;
        // The view selects an entry's owner too, but the row shown selected
        // is the entry's alone: the owner's row is left as it is. Every
        // other object row of the list follows its own object's selection.
        bool entryMarked = false;
        for (SmartPtr<Transformation>& transformation : object->transformations()) {
            const auto found = mTransformationItems.find(transformation);
            if (found == mTransformationItems.end())
                continue;
            const bool selected = transformation->selected();
            found->second->setSelected(selected);
            if (selected) {
                mScrollItem = found->second;
                entryMarked = true;
            }
        }
        for (SmartPtr<Action>& action : object->actions()) {
            const auto found = mActionItems.find(action);
            if (found == mActionItems.end())
                continue;
            const bool selected = action->selected();
            found->second->setSelected(selected);
            if (selected) {
                mScrollItem = found->second;
                entryMarked = true;
            }
        }
        const auto found = mObjectItems.find(object);
        if (found != mObjectItems.end() && !entryMarked) {
            found->second->setSelected(object->selected());
            if (object->selected())
                mScrollItem = found->second;
        }
        updateSelection(object->objects());
    }
}

void WidgetObjectBrowser::slotSelection()
{
    if (mUpdating || !mView)
        return;
    // The handles are taken out first: the view's notifications run
    // updateSelection on this browser (and whatever else observes the view)
    // while the loop selects.
    struct Picked
    {
        SmartPtr<Object> owner;
        SmartPtr<Action> action;
        SmartPtr<Transformation> transformation;
    };
    std::vector<Picked> picked;
    for (QTreeWidgetItem* item : mTree->selectedItems())
        picked.push_back({item->data(0, RoleObject).value<SmartPtr<Object>>(),
                          item->data(0, RoleAction).value<SmartPtr<Action>>(),
                          item->data(0, RoleTransformation).value<SmartPtr<Transformation>>()});
    View* view = mView;
    view->clearSelection(true);
    for (const Picked& row : picked) {
        if (!row.action.isNull())
            view->selectAction(row.action, true);
        else if (!row.transformation.isNull())
            view->selectTransformation(row.transformation, true);
        if (!row.owner.isNull())
            view->selectObject(row.owner, true);
    }
    emit selectionChanged();
}

void WidgetObjectBrowser::updateNames()
{
    if (!mView)
        return;
    mUpdating = true;
    updateNames(mView->objects());
    mUpdating = false;
}

void WidgetObjectBrowser::updateNames(PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        if (object.isNull())
            continue;
        const auto found = mObjectItems.find(object);
        if (found != mObjectItems.end())
            found->second->setText(0, QString::fromStdString(object->propertyObject().name));
        updateNames(object->objects());
    }
}

void WidgetObjectBrowser::setSelectionMode(int mode)
{
    mTree->setSelectionMode(QAbstractItemView::SelectionMode(mode));
}

void WidgetObjectBrowser::showAction(SmartPtr<Action> action)
{
    const auto found = mActionItems.find(action);
    if (found != mActionItems.end())
        mTree->scrollToItem(found->second);
}

void WidgetObjectBrowser::showTransformation(SmartPtr<Transformation> transformation)
{
    const auto found = mTransformationItems.find(transformation);
    if (found != mTransformationItems.end())
        mTree->scrollToItem(found->second);
}

void WidgetObjectBrowser::slotDoubleClick(QTreeWidgetItem* pItem, int /*column*/)
{
    if (!pItem)
        return;
    if (!pItem->data(0, RoleAction).value<SmartPtr<Action>>().isNull())
        emit signalDialogAction();
    else if (!pItem->data(0, RoleTransformation).value<SmartPtr<Transformation>>().isNull())
        emit signalDialogTransformation();
}

} // namespace Quarn2D
