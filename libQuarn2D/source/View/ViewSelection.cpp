// SPDX-License-Identifier: GPL-3.0-or-later
// Selection of objects, actions and transformations, and the queries on it.
#include "View.h"

#include "Foundation/Message.h"
#include "Model/UnionBox.h"

namespace Quarn2D {

// Picks at a point and toggles the one object taken, searching from the top. keep adds to the
// selection instead of clearing it together with actions. cycle steps past the object taken last
// time, so repeated clicks walk down a stack of overlapping objects. Returns 1 when an object was
// taken; otherwise returns the pick result of the object visited last, the bottommost.
int View::selectObject(double x, double y, bool keep, bool cycle)
{
    if (!keep)
        clearSelection(true);
    if (!cycle)
        mLastPicked = SmartPtr<Object>();

    PtrList<Object>& list = *mCurrentObjects;
    int result = 0;
    bool lockedMet = false;
    bool lastPassed = false;
    SmartPtr<Object> taken;
    // Topmost first: the last element is drawn last.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        SmartPtr<Object>& object = *it;
        result = object->pick(x, y);
        if (result > 0) {
            // Example with hits A (top), B, C and mLastPicked = B: A is skipped, B sets
            // lastPassed, and C is taken. If B was the lowest hit, nothing is taken and the next
            // click starts from the top again.
            if (!cycle || mLastPicked.isNull() || lastPassed) {
                taken = object;
                break;
            }
            if (object == mLastPicked)
                lastPassed = true;
        } else if (result == -1) {
            lockedMet = true;
        } else if (result == -2 && lockedMet) {
            // Only the result of the object visited last reaches the return value. So this rewrite
            // shows only when the bottommost object answers -2 after some object above it answered
            // -1.
            result = -1;
        }
    }

    if (!taken.isNull()) {
        mLastPicked = taken;
        // A click on a selected object deselects it. A fresh selection gets the next order number,
        // which getFirstSelected compares.
        if (taken->selected()) {
            taken->setSelected(false, -1);
        } else {
            taken->setSelected(true, static_cast<int>(mSelectionOrder));
            ++mSelectionOrder;
        }
        calcSticky();
        notify(NotifySelection);
        return 1;
    }

    // Forgetting the last pick makes the next cycling click start again from the topmost hit.
    mLastPicked = SmartPtr<Object>();
    checkSelection();
    notify(NotifySelection);
    calcSticky();
    // A hit that cycling stepped over took nothing: report it as a miss, so
    // that 1 always means an object was taken.
    return result > 0 ? 0 : result;
}

// Toggles every object whose pickArea answers positive for the rectangle; touch is passed on
// unchanged. Unlike the point version, clearing here keeps action and transformation selections.
// The return value is the answer of the last object visited, the bottommost, whatever the objects
// above it answered.
int View::selectObject(double x1, double y1, double x2, double y2, bool keep, bool touch)
{
    if (!keep)
        clearSelection(false);

    PtrList<Object>& list = *mCurrentObjects;
    int result = 0;
    // From the top, so the topmost objects get the lowest order numbers.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        SmartPtr<Object>& object = *it;
        result = object->pickArea(x1, y1, x2, y2, touch);
        if (result <= 0)
            continue;
        if (object->selected()) {
            object->setSelected(false, -1);
        } else {
            object->setSelected(true, static_cast<int>(mSelectionOrder));
            ++mSelectionOrder;
        }
    }
    checkSelection();
    calcSticky();
    notify(NotifySelection);
    return result;
}

// Sets the flag without an order number and returns 0 in every case; an empty handle is only
// logged and nothing is notified.
int View::selectObject(SmartPtr<Object> object, bool flag)
{
    if (object.isNull()) {
        logMsg("View::selectObject: empty object handle, selection left unchanged\n");
        return 0;
    }
    object->setSelected(flag);
    notify(NotifySelection);
    checkSelection();
    calcSticky();
    return 0;
}

// Returns 0 in every case; an empty handle is only logged and nothing is notified.
int View::selectAction(SmartPtr<Action> action, bool flag)
{
    if (action.isNull()) {
        logMsg("View::selectAction: empty action handle, selection left unchanged\n");
        return 0;
    }
    action->setSelected(flag);
    notify(NotifySelection);
    checkSelection();
    return 0;
}

int View::selectTransformation(SmartPtr<Transformation> transformation, bool flag)
{
    if (transformation.isNull()) {
        logMsg("View::selectTransformation: empty transformation handle, selection left "
               "unchanged\n");
        return 0;
    }
    transformation->setSelected(flag);
    notify(NotifySelection);
    checkSelection();
    return 0;
}

// Clears the whole tree under the current list, then restarts order numbering at 0, so the next
// object picked is again first.
void View::clearSelection(bool withActions)
{
    for (SmartPtr<Object>& object : *mCurrentObjects)
        clearObjectSelection(object, withActions);
    checkSelection();
    calcSticky();
    notify(NotifySelection);
    mSelectionOrder = 0;
}

// Recurses through child objects so nested selections are cleared too. withActions also deselects
// every action and transformation on the way.
void View::clearObjectSelection(SmartPtr<Object> object, bool withActions)
{
    if (object.isNull())
        return;
    object->clearSelection();
    if (withActions) {
        for (SmartPtr<Action>& action : object->actions())
            action->setSelected(false);
        for (SmartPtr<Transformation>& transformation : object->transformations())
            transformation->setSelected(false);
    }
    for (SmartPtr<Object>& child : object->objects())
        clearObjectSelection(child, withActions);
}

// Marks only the top level of the current list, without order numbers; numbering restarts at 0
// afterwards.
void View::selectAllObjects()
{
    clearSelection(false);
    for (SmartPtr<Object>& object : *mCurrentObjects)
        object->setSelected(true);
    checkSelection();
    calcSticky();
    notify(NotifySelection);
    mSelectionOrder = 0;
}

void View::findAndSelectVariable(const std::string& name)
{
    clearSelection(true);
    // The whole drawing, also while a group's content is edited.
    findAndSelectVariable(mObjects, name);
}

// Caches the count and one selected object for the getSelection* queries, which read these fields
// instead of walking the tree. It therefore has to run after any change of selection flags.
void View::checkSelection()
{
    int count = 0;
    mSelectedObject = selectedObject(*mCurrentObjects, count);
    mSelectionCount = static_cast<uint32_t>(count);
}

// Counts every selected object at any depth and returns the last one in pre-order, so a selected
// child found later replaces its parent. For [G selected holding c selected, H], count becomes 2
// and c is returned. count is only added to, so the caller starts it at 0.
SmartPtr<Object> View::selectedObject(PtrList<Object>& list, int& count)
{
    SmartPtr<Object> last;
    for (SmartPtr<Object>& object : list) {
        if (object->selected()) {
            ++count;
            last = object;
        }
        SmartPtr<Object> below = selectedObject(object->objects(), count);
        if (!below.isNull())
            last = below;
    }
    return last;
}

// Returns the first selected object in pre-order: a selected parent is returned before its
// children are looked at. The counting overload instead keeps the last one.
SmartPtr<Object> View::selectedObject(PtrList<Object>& list)
{
    for (SmartPtr<Object>& object : list) {
        if (object->selected())
            return object;
        SmartPtr<Object> below = selectedObject(object->objects());
        if (!below.isNull())
            return below;
    }
    return SmartPtr<Object>();
}

SmartPtr<Object> View::selectedObject()
{
    return selectedObject(*mCurrentObjects);
}

// Looks at the top level only. Returns the selected object with the lowest selection order, or an
// empty handle when none is selected.
SmartPtr<Object> View::getFirstSelected()
{
    SmartPtr<Object> first;
    for (SmartPtr<Object>& object : *mCurrentObjects) {
        if (!object->selected())
            continue;
        // Strictly lower only: on a tie the earlier object in list order stays.
        if (first.isNull() || object->selectionOrder() < first->selectionOrder())
            first = object;
    }
    return first;
}

namespace {

// The first selected element of an object's action or transformation list,
// searched in pre-order; holder receives the object that owns it.
template <class T>
SmartPtr<T> firstSelectedIn(PtrList<Object>& list, PtrList<T>& (Object::*items)(),
                            SmartPtr<Object>& holder)
{
    // Each object's own items are checked before its children, so an item of a parent wins over
    // any item further down. holder is written only on a hit.
    for (SmartPtr<Object>& object : list) {
        // items points to the member function that yields the list, so one search serves both
        // actions and transformations.
        for (SmartPtr<T>& item : (*object.*items)()) {
            if (item->selected()) {
                holder = object;
                return item;
            }
        }
        SmartPtr<T> below = firstSelectedIn(object->objects(), items, holder);
        if (!below.isNull())
            return below;
    }
    return SmartPtr<T>();
}

} // namespace

SmartPtr<Action> View::selectedAction(PtrList<Object>& list)
{
    SmartPtr<Object> holder;
    return firstSelectedIn<Action>(list, &Object::actions, holder);
}

SmartPtr<Action> View::selectedAction()
{
    return selectedAction(*mCurrentObjects);
}

// Runs the same search as selectedAction but keeps only the owning object.
SmartPtr<Object> View::selectedActionObject(PtrList<Object>& list)
{
    SmartPtr<Object> holder;
    firstSelectedIn<Action>(list, &Object::actions, holder);
    return holder;
}

// Falls back to the first selected object when no action is selected, so callers still get an
// object whenever one is selected.
SmartPtr<Object> View::selectedActionObject()
{
    SmartPtr<Object> holder = selectedActionObject(*mCurrentObjects);
    return holder.isNull() ? selectedObject() : holder;
}

SmartPtr<Transformation> View::selectedTransformation(PtrList<Object>& list)
{
    SmartPtr<Object> holder;
    return firstSelectedIn<Transformation>(list, &Object::transformations, holder);
}

SmartPtr<Transformation> View::selectedTransformation()
{
    return selectedTransformation(*mCurrentObjects);
}

SmartPtr<Object> View::selectedTransformationObject(PtrList<Object>& list)
{
    SmartPtr<Object> holder;
    firstSelectedIn<Transformation>(list, &Object::transformations, holder);
    return holder;
}

// Same fallback to the first selected object as selectedActionObject.
SmartPtr<Object> View::selectedTransformationObject()
{
    SmartPtr<Object> holder = selectedTransformationObject(*mCurrentObjects);
    return holder.isNull() ? selectedObject() : holder;
}

// Adds the position of the first selected object in pre-order to position, plus the offsets of the
// groups holding it. A child at (2, 3) inside a group at (10, 5) gives (12, 8). Only groups are
// descended into, and once found is set every level returns at once.
void View::selectedObjectPosition(PtrList<Object>& list, bool& found, glm::vec3& position)
{
    if (found)
        return;
    for (SmartPtr<Object>& object : list) {
        if (object->selected()) {
            position.x += static_cast<float>(object->x());
            position.y += static_cast<float>(object->y());
            found = true;
            return;
        }
        if (object->type() == ObjectGroup) {
            // Children are stored relative to their group's centre.
            glm::vec3 inside = position;
            inside.x += static_cast<float>(object->x());
            inside.y += static_cast<float>(object->y());
            selectedObjectPosition(object->objects(), found, inside);
            if (found) {
                position = inside;
                return;
            }
        }
    }
}

// Returns the origin when nothing is selected; z always stays 0.
glm::vec3 View::selectedObjectPosition()
{
    bool found = false;
    glm::vec3 position(0.0f);
    selectedObjectPosition(*mCurrentObjects, found, position);
    return position;
}

// Reads entry 9 of mSticky, which is only current after calcSticky has run. Gives 0 while no
// selected object is cached.
double View::getSelectionX() const
{
    return mSelectedObject.isNull() ? 0.0 : static_cast<double>(mSticky[9].x);
}

double View::getSelectionY() const
{
    return mSelectedObject.isNull() ? 0.0 : static_cast<double>(mSticky[9].y);
}

// The difference of the x values of mSticky entries 3 and 1, or 0 while no selected object is
// cached.
double View::getSelectionWidth() const
{
    if (mSelectedObject.isNull())
        return 0.0;
    return static_cast<double>(mSticky[3].x) - static_cast<double>(mSticky[1].x);
}

double View::getSelectionHeight() const
{
    if (mSelectedObject.isNull())
        return 0.0;
    return static_cast<double>(mSticky[1].y) - static_cast<double>(mSticky[7].y);
}

// Empty both with no selection and with two or more objects, so a name comes back only for a
// single selection.
std::string View::getSelectionName() const
{
    if (mSelectedObject.isNull() || mSelectionCount >= 2)
        return std::string();
    return mSelectedObject->propertyObject().name;
}

// Renames only when exactly one object is selected. The record carries just the new name and the
// ChangedName flag.
void View::setObjectName(const std::string& name)
{
    if (mSelectedObject.isNull() || mSelectionCount != 1)
        return;
    PropertyObject record;
    record.name = name;
    record.setChangedProp(PropertyObject::ChangedName);
    mSelectedObject->setPropertyObject(record);
    notify(NotifyObjectName);
}

// Gives, for example, "Selection of 1 " followed by the type name, or "Selection of 3 Objects".
std::string View::getSelectionText() const
{
    if (mSelectedObject.isNull())
        return "No Selection";
    if (mSelectionCount == 1)
        return "Selection of 1 " + mSelectedObject->typeName();
    return "Selection of " + std::to_string(mSelectionCount) + " Objects";
}

// Asks each selected top-level object in list order, bottom first, passing mZoom with the point.
// Returns the first nonzero answer, or 0.
int View::pickNode(double x, double y)
{
    for (SmartPtr<Object>& object : *mCurrentObjects) {
        if (!object->selected())
            continue;
        const int node = object->pickNode(x, y, mZoom);
        if (node != 0)
            return node;
    }
    return 0;
}

int View::pickSegment(double x, double y)
{
    for (SmartPtr<Object>& object : *mCurrentObjects) {
        if (!object->selected())
            continue;
        const int segment = object->pickSegment(x, y, mZoom);
        if (segment != 0)
            return segment;
    }
    return 0;
}

// The same node number goes to every selected object, not only to the one pickNode answered for.
void View::selectNode(int node, bool flag)
{
    for (SmartPtr<Object>& object : *mCurrentObjects)
        if (object->selected())
            object->selectNode(node, flag);
}

void View::selectSegment(int segment, bool flag)
{
    for (SmartPtr<Object>& object : *mCurrentObjects)
        if (object->selected())
            object->selectSegment(segment, flag);
}

// Covers the current list only, which in a group-content view is the group's children.
void View::getViewSize(double& xmin, double& xmax, double& ymin, double& ymax)
{
    unionBox(*mCurrentObjects, false, xmin, xmax, ymin, ymax);
}

} // namespace Quarn2D
