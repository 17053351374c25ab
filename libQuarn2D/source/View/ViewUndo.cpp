// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo by whole snapshots of the current object list.
#include "View.h"

#include <algorithm>

namespace Quarn2D {

namespace {

constexpr size_t StackLimit = 1000;

// A deep copy of list at the front of stack, under text; the oldest beyond
// the limit is released.
void pushSnapshot(std::list<PtrList<Object>>& stack, const PtrList<Object>& list,
                  const std::string& text)
{
    stack.emplace_front(list.clone());
    stack.front().setName(text);
    if (stack.size() > StackLimit)
        stack.pop_back();
}

} // namespace

void View::registerUndo(const std::string& text)
{
    if (mUndoLocked)
        return;
    mUndoOpen = false;
    pushSnapshot(mUndoList, *mCurrentObjects, text);
    setEdited(true);
}

void View::startUndo(const std::string& text)
{
    if (mUndoOpen && text == mUndoText)
        return;
    registerUndo(text);
    mUndoOpen = true;
    mUndoText = text;
}

void View::unlockUndo()
{
    mUndoLocked = false;
    // Whoever releases the lock also releases a node drag's hold on it.
    mNodeDragLocked = false;
}

void View::undo()
{
    if (mUndoList.empty())
        return;
    pushSnapshot(mRedoList, *mCurrentObjects, "Redo");
    // Copied again, so that later edits never reach into the stack.
    *mCurrentObjects = mUndoList.front().clone();
    mUndoList.pop_front();
    regainGroupViews();
    calcSticky();
    notify(NotifyObjects);
}

void View::redo()
{
    if (mRedoList.empty())
        return;
    pushSnapshot(mUndoList, *mCurrentObjects, std::string());
    *mCurrentObjects = mRedoList.front().clone();
    mRedoList.pop_front();
    regainGroupViews();
    calcSticky();
    notify(NotifyObjects);
}

std::string View::getUndoText() const
{
    if (mUndoList.empty())
        return std::string();
    return std::to_string(mUndoList.size()) + " Undos (" + mUndoList.front().name() + ")";
}

// ---- Group-content views -------------------------------------------------------
// Undo and redo replace every object of a list by a copy, so a view that
// borrowed the child list of a replaced group would point into a released
// object. The host therefore tells its group-content views to look their
// group up again by id.

void View::attachToHost(View* host)
{
    if (host == mGroupHost)
        return;
    if (mGroupHost) {
        std::vector<View*>& old = mGroupHost->mGroupViews;
        old.erase(std::remove(old.begin(), old.end(), this), old.end());
    }
    mGroupHost = host;
    if (host && host != this)
        host->mGroupViews.push_back(this);
    else
        mGroupHost = nullptr;
}

void View::detachGroupViews()
{
    if (mGroupHost) {
        std::vector<View*>& list = mGroupHost->mGroupViews;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        mGroupHost = nullptr;
    }
    // The borrowed lists and data block die with this view.
    const std::vector<View*> views = mGroupViews;
    mGroupViews.clear();
    for (View* view : views) {
        view->mGroupHost = nullptr;
        // A view that has loaded a file since keeps its own content.
        if (!view->mGroupContent || view->mParentView != this)
            continue;
        view->mParentView = nullptr;
        view->mCurrentData = &view->mData;
        view->mObjects.clear();
        view->mCurrentObjects = &view->mObjects;
        view->mUndoList.clear();
        view->mRedoList.clear();
        view->mSelectedObject = SmartPtr<Object>();
        view->mLastPicked = SmartPtr<Object>();
        view->mSelectionCount = 0;
        view->mShowSticky = false;
    }
}

void View::regainGroupViews()
{
    // A copy: an observer may close a view while it is told.
    const std::vector<View*> views = mGroupViews;
    for (View* view : views)
        view->regainGroup();
}

void View::regainGroup()
{
    if (!mGroupContent || !mParentView)
        return;
    SmartPtr<Object> group = mParentView->getObjectById(mGroupId);
    if (group.isNull()) {
        // The group is gone: nothing is left to edit, and checkGroup now says so.
        mObjects.clear();
        mCurrentObjects = &mObjects;
        mUndoList.clear();
        mRedoList.clear();
    } else {
        mCurrentObjects = &group->objects();
    }
    mLastPicked = SmartPtr<Object>();
    regainGroupViews();
    calcSticky();
    notify(NotifyObjects);
}

} // namespace Quarn2D
