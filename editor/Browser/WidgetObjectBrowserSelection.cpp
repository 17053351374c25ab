// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's selection in both directions, names, scrolling and double clicks.
#include "WidgetObjectBrowser.h"

#include "BrowserItemRole.h"
#include "BrowserMetaTypes.h"

#include "Kit/QwtTreeWidget.h"
#include "View/View.h"

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QTreeWidgetItem>

#include <vector>

namespace Quarn2D {

void WidgetObjectBrowser::updateSelection()
{
    if (!mView)
        return;
    mUpdating = true;
    mScrollItem = nullptr;
    // Row by row, the selection model merges each row into everything
    // selected so far, which grows with the square of the rows: the marks
    // are collected first and the tree gets them as one selection.
    RowMarks marks;
    updateSelection(mView->objects(), marks);
    QItemSelection selection;
    collectSelection(mTree->invisibleRootItem(), QModelIndex(), marks, selection);
    mTree->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (mScrollItem)
        mTree->scrollToItem(mScrollItem);
    mUpdating = false;
}

void WidgetObjectBrowser::updateSelection(PtrList<Object>& list, RowMarks& marks)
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
            marks[found->second] = selected;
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
            marks[found->second] = selected;
            if (selected) {
                mScrollItem = found->second;
                entryMarked = true;
            }
        }
        const auto found = mObjectItems.find(object);
        if (found != mObjectItems.end() && !entryMarked) {
            marks[found->second] = object->selected();
            if (object->selected())
                mScrollItem = found->second;
        }
        updateSelection(object->objects(), marks);
    }
}

void WidgetObjectBrowser::collectSelection(QTreeWidgetItem* parent, const QModelIndex& parentIndex,
                                           const RowMarks& marks, QItemSelection& selection) const
{
    // Sorting is off: a row's place among its siblings is its model row.
    const QAbstractItemModel* model = mTree->model();
    const int count = parent->childCount();
    int first = -1;
    for (int row = 0; row <= count; ++row) {
        bool selected = false;
        if (row < count) {
            const QTreeWidgetItem* item = parent->child(row);
            const auto mark = marks.find(item);
            selected = mark != marks.end() ? mark->second : item->isSelected();
        }
        if (selected && first < 0) {
            first = row;
        } else if (!selected && first >= 0) {
            selection.append(
                QItemSelectionRange(model->index(first, 0, parentIndex), model->index(row - 1, 0, parentIndex)));
            first = -1;
        }
    }
    for (int row = 0; row < count; ++row) {
        QTreeWidgetItem* item = parent->child(row);
        if (item->childCount() > 0)
            collectSelection(item, model->index(row, 0, parentIndex), marks, selection);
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
