// SPDX-License-Identifier: GPL-3.0-or-later
// Interactive and numeric geometric edits of the selected top-level objects.
#include "View.h"

namespace Quarn2D {

void View::editMoveResize(int step, int handle, double x, double y)
{
    // Step 0 is the press. It alone registers undo and saves handles 1 to 9; mStickySaved[0] is
    // not saved.
    if (step == 0) {
        registerUndo("Edit");
        // Every later step is computed from the handles at the press.
        for (int k = 1; k <= 9; ++k)
            mStickySaved[k] = mSticky[k];
    }
    // Only selected, editable and visible objects of the current list are edited. Their children
    // are not visited here.
    for (SmartPtr<Object>& object : *mCurrentObjects) {
        if (object->selected() && object->editEnabled() && object->visibleEnabled())
            object->editMoveResize(step, handle, mStickySaved, x, y, mShiftKey, mCtrlKey);
    }
    // The handles are recalculated after every step, while mStickySaved keeps the positions from
    // the press.
    calcSticky();
    notify(NotifyEditStep);
}

void View::editRotateShear(int step, int handle, double x, double y)
{
    // Steps outside 0 to 2 edit nothing, but the handles are still recalculated and the step is
    // still notified.
    if (step >= 0 && step <= 2) {
        if (step == 0) {
            registerUndo("Edit");
            for (int k = 1; k <= 9; ++k)
                mStickySaved[k] = mSticky[k];
        }
        for (SmartPtr<Object>& object : *mCurrentObjects) {
            if (object->selected() && object->editEnabled() && object->visibleEnabled())
                object->editRotateShear(step, handle, mStickySaved, x, y, mShiftKey, mCtrlKey);
        }
    }
    calcSticky();
    notify(NotifyEditStep);
}

int View::editMoveNode(int step, int node, double x, double y, double& outX, double& outY)
{
    outX = 0.0;
    outY = 0.0;
    // mNodeDragLocked is set at step 1. If it is still set at a new press, the earlier drag had no
    // step 2.
    if (step == 0 && mNodeDragLocked) {
        // The previous node drag never ended: close its step and free the
        // registration for this one.
        finishUndo();
        unlockUndo();
    }
    // Step 1 opens the undo sequence, step 2 closes it, and other steps only pass the movement on
    // to the objects.
    if (step == 1) {
        // The first movement registers; the sequence stays open and locked
        // so that the following movements add nothing.
        startUndo("Move Node");
        lockUndo();
        mNodeDragLocked = true;
    } else if (step == 2) {
        unlockUndo();
        finishUndo();
    }
    // Unlike the move and resize edits, editability and visibility are not checked here.
    for (SmartPtr<Object>& object : *mCurrentObjects) {
        if (object->selected())
            object->editMoveNode(step, node, x, y, outX, outY, mShiftKey, mCtrlKey);
    }
    calcSticky();
    // The result is always 0. The node position comes back through outX and outY, which stay 0
    // unless a selected object writes them.
    return 0;
}

void View::editNodeSegment(int kind)
{
    // Acts on the single selected object only. With none, no undo step is made.
    if (mSelectedObject.isNull())
        return;
    registerUndo("Node/Segment Type");
    mSelectedObject->editNodeSegment(kind);
    notify(NotifyObjects);
    notify(NotifySelection);
}

void View::moveObjectsX(double value)
{
    // Handle 9 is the selection centre (see calcSticky). Dragging it from the current centre to
    // value places the centre's x at value and keeps y.
    editMoveResize(0, 9, getSelectionX(), getSelectionY());
    editMoveResize(1, 9, value, getSelectionY());
}

void View::moveObjectsY(double value)
{
    editMoveResize(0, 9, getSelectionX(), getSelectionY());
    editMoveResize(1, 9, getSelectionX(), value);
}

void View::moveObjectsRelX(double distance)
{
    editMoveResize(0, 9, getSelectionX(), getSelectionY());
    // Example: with the centre at x 10, a distance of 3 drags the centre handle to 13.
    editMoveResize(1, 9, getSelectionX() + distance, getSelectionY());
}

void View::moveObjectsRelY(double distance)
{
    editMoveResize(0, 9, getSelectionX(), getSelectionY());
    editMoveResize(1, 9, getSelectionX(), getSelectionY() + distance);
}

void View::setObjectsWidth(double width)
{
    // Dragging the right edge from the centre moves the left edge by as much.
    mShiftKey = true;
    // Example: centre x 10 and width 4 give right = 12. For width 8, target = 12 + (8 - 4) * 0.5 =
    // 14, and with shift the left edge moves from 8 to 6.
    const double right = getSelectionX() + getSelectionWidth() * 0.5;
    const double cy = getSelectionY();
    // Handle 4 is the right-middle handle.
    editMoveResize(0, 4, right, cy);
    const double target = right + (width - getSelectionWidth()) * 0.5;
    editMoveResize(1, 4, target, cy);
    editMoveResize(2, 4, target, cy);
    // mShiftKey is set back to false, not to the value it had before.
    mShiftKey = false;
}

void View::setObjectsHeight(double height)
{
    mShiftKey = true;
    const double top = getSelectionY() + getSelectionHeight() * 0.5;
    const double cx = getSelectionX();
    // Handle 2 is the top-middle handle; the halving works as for the width.
    editMoveResize(0, 2, cx, top);
    const double target = top + (height - getSelectionHeight()) * 0.5;
    editMoveResize(1, 2, cx, target);
    editMoveResize(2, 2, cx, target);
    mShiftKey = false;
}

void View::scaleObjects(double sx, double sy)
{
    registerUndo("Scale");
    const double cx = getSelectionX();
    const double cy = getSelectionY();
    bool any = false;
    for (SmartPtr<Object>& object : *mCurrentObjects) {
        if (!object->selected())
            continue;
        // All selected objects scale about the one selection centre, so their distances from it
        // scale too.
        object->scale(cx, cy, sx, sy);
        any = true;
    }
    // With no selected object there is no recalculation or notification, though the undo step is
    // already registered.
    if (any) {
        calcSticky();
        notify(NotifyObjects);
    }
}

void View::rotateObjects(double angle)
{
    // Zero offsets turn each object about its own x and y.
    rotateObjects(0.0, 0.0, angle);
}

void View::rotateObjects(double dx, double dy, double angle)
{
    registerUndo("Rotate");
    bool any = false;
    for (SmartPtr<Object>& object : *mCurrentObjects) {
        if (!object->selected())
            continue;
        // Each object turns about its own point shifted by (dx, dy), not about a shared centre.
        object->rotate(object->x() + dx, object->y() + dy, angle);
        any = true;
    }
    if (any) {
        calcSticky();
        notify(NotifyObjects);
    }
}

void View::rotateObjectsCenter(double angle)
{
    // calcSticky runs first so that handle 9 holds the current selection centre.
    calcSticky();
    const double cx = mSticky[9].x;
    const double cy = mSticky[9].y;
    registerUndo("Rotate");
    // The re-centring below must not add its own steps.
    lockUndo();
    bool any = false;
    for (SmartPtr<Object>& object : *mCurrentObjects) {
        if (!object->selected())
            continue;
        object->rotate(cx, cy, angle);
        any = true;
    }
    if (any) {
        calcSticky();
        notify(NotifyObjects);
    }
    // The rotation can change the selection's bounding box. Moving its centre back to (cx, cy)
    // keeps the selection centred where it was.
    moveObjectsX(cx);
    moveObjectsY(cy);
    unlockUndo();
}

void View::cloneObjects(CloneValue value)
{
    // The whole cloning is one undo step: the lock holds back the steps that paste, rotate and
    // move would register.
    startUndo("Clone");
    lockUndo();
    // The selection is copied once; each pass pastes again from the same buffer.
    copySelectedObjects(nullptr);
    for (int32_t i = 0; i < value.nrClones; ++i) {
        pasteSelectedObjects();
        // Example: rotationAngle 30 and rotationOffset 10 give -10, -40 and -70 for i = 0, 1 and
        // 2.
        rotateObjects(value.rotationX, value.rotationY,
                      -(i * value.rotationAngle + value.rotationOffset));
        const float fi = static_cast<float>(i);
        // Example: translationX 5 and translationOffsetX 2 shift clone 3 by 17, while clone 0
        // moves by the offset only; the sum is computed in float.
        const float dx = fi * value.translationX + value.translationOffsetX;
        const float dy = fi * value.translationY + value.translationOffsetY;
        moveObjectsRelX(dx);
        moveObjectsRelY(dy);
    }
    finishUndo();
    unlockUndo();
}

} // namespace Quarn2D
