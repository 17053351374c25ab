// SPDX-License-Identifier: GPL-3.0-or-later
#include "View.h"

#include "Model/Group.h"
#include "Resources/ImageContainer.h"
#include "Foundation/Message.h"

#include <cmath>

namespace Quarn2D {

PtrList<Object> View::mCopyBuffer;
int View::mDefaultNr = 0;

// Default names count up per process in construction order, for example "default0.q2d" and then
// "default1.q2d", and the current list and data start on the view's own members.
View::View()
    : mName("default" + std::to_string(mDefaultNr++) + ".q2d"),
      mCurrentObjects(&mObjects),
      mCurrentData(&mData),
      mImageContainer(&ImageContainer::instance())
{
    // With the window size still zero, the visible window shrinks to the centre point (all four
    // bounds 0) until setWindowSize is called.
    calcWin();
}

View::~View()
{
    detachGroupViews();
}

bool View::loadView(View* parent, SmartPtr<Object> group)
{
    // On failure nothing changes, so the view stays on its own list and data.
    if (!parent || group.isNull()) {
        logMsg("View::loadView: no parent view or no group given, view left unchanged\n");
        return false;
    }
    mParentView = parent;
    mGroupContent = true;
    mGroupId = group->id();
    attachToHost(parent);
    // From here on, every edit works directly on the group's child list inside the parent's tree.
    // checkGroup tells whether that group id can still be found in the parent.
    mCurrentObjects = &group->objects();
    mCurrentData = parent->data();
    // The history held snapshots of the list the view edited before. Keeping it would let an undo
    // put those objects into the group's children.
    mUndoList.clear();
    mRedoList.clear();
    mName = group->propertyObject().name;
    return true;
}

bool View::checkGroup()
{
    // A view that edits its own list always counts as valid.
    if (!mGroupContent || !mParentView)
        return true;
    return !mParentView->getObjectById(mGroupId).isNull();
}

void View::recalcGroups()
{
    // Only the top level is visited; groups nested inside groups are left to their owner's
    // recalcGroup.
    for (SmartPtr<Object>& object : *mCurrentObjects) {
        if (Group* group = dynamic_cast<Group*>(object.get()))
            group->recalcGroup();
    }
}

SmartPtr<Object> View::getObjectById(uint32_t id)
{
    return getObjectById(*mCurrentObjects, id);
}

SmartPtr<Object> View::getObjectById(PtrList<Object>& list, uint32_t id)
{
    // Pre-order: an object is tested before its children, so an ancestor wins over a descendant
    // with the same id.
    for (SmartPtr<Object>& object : list) {
        if (object->id() == id)
            return object;
        SmartPtr<Object> found = getObjectById(object->objects(), id);
        if (!found.isNull())
            return found;
    }
    return SmartPtr<Object>();
}

SmartPtr<Object> View::parent(PtrList<Object>& list, SmartPtr<Object>& object, SmartPtr<Object> holder)
{
    // A top-level object gives back the holder the caller passed, so with an empty holder it looks
    // the same as an object that was not found.
    for (SmartPtr<Object>& element : list) {
        // The same object may sit in two handles of their own; compare objects.
        if (element.get() == object.get())
            return holder;
        SmartPtr<Object> found = parent(element->objects(), object, element);
        if (!found.isNull())
            return found;
    }
    return SmartPtr<Object>();
}

// Inverse of draw2screenpix. Example: window 800x600, zoom 2, centre (10, 20): pixel (400, 300)
// maps to (10, 20) and pixel (0, 0) maps to (-190, -130).
void View::screenpix2draw(double px, double py, double* x, double* y) const
{
    *x = (px - 0.5 * mWindowWidth) / mZoom + mCenterX;
    *y = (py - 0.5 * mWindowHeight) / mZoom + mCenterY;
}

void View::draw2screenpix(double x, double y, double* px, double* py) const
{
    *px = (x - mCenterX) * mZoom + 0.5 * mWindowWidth;
    *py = (y - mCenterY) * mZoom + 0.5 * mWindowHeight;
}

void View::calcWin()
{
    screenpix2draw(0.0, 0.0, &mXmin, &mYmin);
    // With the example above, the bounds become x -190..210 and y -130..170; pixel y and drawing y
    // grow in the same direction here.
    screenpix2draw(mWindowWidth, mWindowHeight, &mXmax, &mYmax);
}

void View::setWindowSize(double width, double height, double)
{
    mWindowWidth = width;
    mWindowHeight = height;
    calcWin();
}

void View::setZoom(double zoom)
{
    // The lower bound is the float 0.001, widened.
    const double lowest = static_cast<double>(0.001f);
    // NaN is tested first because every comparison with NaN is false, so it would pass both range
    // checks unchanged.
    if (std::isnan(zoom) || zoom > 100.0)
        zoom = 100.0;
    else if (zoom < lowest)
        zoom = lowest;
    mZoom = zoom;
    calcWin();
    // Sent even when the clamped value equals the old zoom.
    notify(NotifyZoom);
}

bool View::checkOverlap(double a, double b, double c, double d)
{
    // The first term is a inside [c, d], the middle one b inside [c, d] or [a, b] spanning c, and
    // the last d inside [a, b]. Example: [0, 10] and [3, 4] overlap through a <= c.
    return (c <= a && a <= d) || (c <= b && (b <= d || a <= c)) || (a <= d && d <= b);
}

void View::setEdited(bool edited)
{
    // The edited state of a group's content is the state of the view that owns the tree.
    if (mGroupContent) {
        if (mParentView)
            mParentView->setEdited(edited);
        return;
    }
    // Repeating the same state sends no notification.
    if (mEdited == edited)
        return;
    mEdited = edited;
    notify(NotifyEdited);
}

glm::vec3 View::sticky(unsigned index) const
{
    // Index 0 reads the array as well.
    if (index > 9)
        return glm::vec3(0.0f);
    return mSticky[index];
}

} // namespace Quarn2D
