// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, cut, paste and delete through the shared clipboard; grouping.
#include "View.h"

#include "Model/Group.h"
#include "Foundation/Message.h"

#include <vector>

namespace Quarn2D {

namespace {

// The element after it that is not the object itself, so that taking the
// object out of the list never invalidates the walk.
PtrList<Object>::iterator nextOther(PtrList<Object>& list, PtrList<Object>::iterator it,
                                    const SmartPtr<Object>& object)
{
    // Only entries equal to object are skipped. Callers pass std::next(it), so the result is the
    // first later entry that is not the current object, and taking the current object out
    // afterwards cannot leave the walk on it.
    while (it != list.end() && *it == object)
        ++it;
    return it;
}

} // namespace

void View::copySelectedObjects(PtrList<Object>* list)
{
    // A null list marks the outer call. Only that call clears the buffer, starts at the current
    // objects, and at the end recalculates the handles and notifies. Recursive calls pass a child
    // list.
    const bool top = list == nullptr;
    if (top) {
        mCopyBuffer.clear();
        list = mCurrentObjects;
    }
    for (SmartPtr<Object>& object : *list) {
        if (object->selected()) {
            // An object whose clone returns null is left out of the buffer without notice.
            Object* copy = object->clone();
            if (copy)
                mCopyBuffer.append(SmartPtr<Object>(copy));
        }
        // Also inside a selected group: a selected child is copied on its own too.
        copySelectedObjects(&object->objects());
    }
    if (top) {
        calcSticky();
        notify(NotifyObjects);
    }
}

void View::cutSelectedObjects(PtrList<Object>* list)
{
    const bool top = list == nullptr;
    if (top) {
        mCopyBuffer.clear();
        registerUndo("Cut");
        list = mCurrentObjects;
    }
    // The iterator moves on at the top of each pass, before the current object may be taken out of
    // the list.
    for (auto it = list->begin(); it != list->end();) {
        SmartPtr<Object> object = *it;
        it = nextOther(*list, std::next(it), object);
        if (object->selected()) {
            // The buffer now holds the cut object itself, not a clone. Its children go with it, so
            // no descent follows.
            list->unlink(object);
            mCopyBuffer.append(object);
            continue;
        }
        // An unselected object may still hold selected children. Once they are cut, a group
        // recalculates its outline from what is left.
        cutSelectedObjects(&object->objects());
        if (Group* group = dynamic_cast<Group*>(object.get()))
            group->recalcGroup();
    }
    if (top) {
        calcSticky();
        notify(NotifyObjects);
    }
}

void View::pasteSelectedObjects()
{
    // The selected object is read before the selection is cleared, and it marks where the copies
    // go. With no selection they are appended to the current list.
    SmartPtr<Object> position = selectedObject();
    clearSelection(false);
    // The snapshot holds the drawing with the selection already cleared.
    registerUndo("Paste");

    if (!position.isNull()) {
        // parent finds the list that holds the position, so the copies land beside it even inside
        // a group. A null holder means the position is at top level.
        SmartPtr<Object> holder = parent(*mCurrentObjects, position, SmartPtr<Object>());
        PtrList<Object>& target = holder.isNull() ? *mCurrentObjects : holder->objects();
        // Each copy goes right behind the position: the clipboard order reverses.
        for (const SmartPtr<Object>& item : mCopyBuffer) {
            // Cloning again at each paste lets one buffer be pasted many times, each time as new
            // objects.
            Object* copy = item->clone();
            if (copy)
                target.insertAfter(position, SmartPtr<Object>(copy));
        }
    } else {
        for (const SmartPtr<Object>& item : mCopyBuffer) {
            Object* copy = item->clone();
            if (copy)
                mCurrentObjects->append(SmartPtr<Object>(copy));
        }
    }
    calcSticky();
    notify(NotifyObjects);
}

void View::deleteSelectedObjects(PtrList<Object>* list)
{
    const bool top = list == nullptr;
    if (top) {
        registerUndo("Delete");
        list = mCurrentObjects;
    }
    for (auto it = list->begin(); it != list->end();) {
        SmartPtr<Object> object = *it;
        it = nextOther(*list, std::next(it), object);
        if (object->selected()) {
            // Selected children leave together with their parent, so there is no descent into a
            // selected object.
            list->remove(object);
            continue;
        }
        deleteSelectedObjects(&object->objects());
        if (Group* group = dynamic_cast<Group*>(object.get()))
            group->recalcGroup();
    }
    if (top) {
        calcSticky();
        notify(NotifyObjects);
    }
}

// Removes by handle from the current top-level list only, and marks the view edited. No undo step
// is registered here.
void View::deleteObject(SmartPtr<Object> object)
{
    setEdited(true);
    mCurrentObjects->remove(object);
    checkSelection();
    notify(NotifyObjects);
}

void View::appendNewObject(SmartPtr<Object> object)
{
    // A null handle is logged and ignored before any undo step is registered.
    if (object.isNull()) {
        logMsg("View::appendNewObject: empty object handle, nothing added\n");
        return;
    }
    registerUndo("Create Object");
    mCurrentObjects->append(object);
    // Only the new object is marked selected; existing selections are left as they were.
    object->setSelected(true);
    checkSelection();
    notify(NotifyObjects);
    notify(NotifySelection);
}

void View::groupSelectedObjects()
{
    registerUndo("Group");
    SmartPtr<Object> group(new Group);
    group->setSelected(true);

    PtrList<Object>& list = *mCurrentObjects;
    SmartPtr<Object> insertion;
    for (auto it = list.begin(); it != list.end();) {
        SmartPtr<Object> object = *it;
        // Advances before the selected object is unlinked from the list.
        it = nextOther(list, std::next(it), object);
        if (!object->selected())
            continue;
        // Children lose their own selection flag; only the new group ends up selected.
        object->setSelected(false);
        group->objects().append(object);
        list.unlink(object);
        // The group takes the drawing-order place of the topmost selected object.
        insertion = it == list.end() ? SmartPtr<Object>() : *it;
    }

    // The children keep their places: they become relative to the group's centre.
    Group* g = static_cast<Group*>(group.get());
    // calcOutline runs before calcCenter so the centre comes from the gathered children. Example:
    // with the centre at (10, 4), a child at (12, 4) ends at (2, 0) inside the group.
    g->calcOutline();
    double cx = 0.0;
    double cy = 0.0;
    g->calcCenter(cx, cy);
    g->move(cx, cy);
    for (SmartPtr<Object>& child : g->objects())
        child->move(-cx, -cy);

    // insertion is null when the last selected object was the list's last entry.
    list.insertBefore(insertion, group);
    checkSelection();
    notify(NotifyObjects);
    notify(NotifySelection);
}

void View::ungroupSelectedObjects()
{
    registerUndo("Ungroup");
    PtrList<Object>& list = *mCurrentObjects;
    for (auto it = list.begin(); it != list.end();) {
        SmartPtr<Object> group = *it;
        it = nextOther(list, std::next(it), group);
        // Objects without children are skipped, so selected plain objects stay where they are.
        if (group->objects().empty() || !group->selected())
            continue;
        // Only the offset: the group's rotation, scale and matrix stay behind.
        const double dx = group->x();
        const double dy = group->y();
        // The children are copied first because unlinking them from the group would disturb a loop
        // over that same list.
        const std::vector<SmartPtr<Object>> children(group->objects().begin(), group->objects().end());
        for (const SmartPtr<Object>& child : children) {
            child->move(dx, dy);
            child->setSelected(true);
            group->objects().unlink(child);
            // Each child goes in just before the group, so the children keep their order and take
            // the group's place in drawing order.
            list.insertBefore(group, child);
        }
        // it already points past the group (see nextOther), so removing the group leaves the walk
        // intact.
        list.remove(group);
    }
    checkSelection();
    notify(NotifyObjects);
    notify(NotifySelection);
}

} // namespace Quarn2D
