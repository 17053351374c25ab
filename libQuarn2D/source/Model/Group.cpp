// SPDX-License-Identifier: GPL-3.0-or-later
#include "Group.h"

#include "Foundation/Message.h"
#include "Foundation/XmlElement.h"

#include <algorithm>
#include <string>

namespace Quarn2D {

// mId is already set by the base constructor, so the default name carries the id: an object with
// id 7 is named "Group 7".
Group::Group()
{
    mPropertyObject.name = "Group " + std::to_string(mId);
    init();
}

void Group::init() {}

// Building any pending load first gives the member-wise copy placed children and a cleared pending
// flag. cloneOwnedLists then swaps the shared child and action lists for deep copies, and the
// transformations stay shared with the original.
Object* Group::clone() const
{
    finishLoad();
    Group* copy = new Group(*this);
    copy->cloneOwnedLists();
    return copy;
}

std::string Group::typeName() const
{
    return "Group";
}

int Group::type() const
{
    return ObjectGroup;
}

// Only the property record goes into a new "Group" element. A null or invalid parent writes
// nothing and returns null. Otherwise the caller owns the returned heap copy of the appended
// element.
XmlElement* Group::save(XmlElement* parent)
{
    finishLoad();
    if (!parent || !parent->valid()) {
        logMsg("Group::save: no parent element, nothing written\n");
        return nullptr;
    }
    XmlElement e("Group");
    mPropertyObject.save(&e);
    parent->appendElement(e);
    return new XmlElement(e);
}

void Group::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("Group::load: no element, group left unchanged\n");
        return;
    }
    // Only child elements named Object are read, each into the property record; the others are
    // skipped.
    for (XmlElement child = element->firstElement(); child.valid(); child = child.nextElement())
        if (child.name() == "Object")
            mPropertyObject.load(&child);
    // Measures the children present now; with none, the group gets zero size and all nine handles
    // sit at its own position.
    calcOutline();
}

// The outline is centred on the origin of the group's frame and closed by repeating the first
// corner: width 4 and height 2 give (-2,-1), (-2,1), (2,1), (2,-1), (-2,-1), all at z 0.
void Group::calcSelectionVertexList(std::vector<glmx::vertex3>& list) const
{
    finishLoad();
    list.clear();
    const float w = static_cast<float>(mPropertyObject.width / 2.0);
    const float h = static_cast<float>(mPropertyObject.height / 2.0);
    const glm::vec2 corners[5] = {{-w, -h}, {-w, h}, {w, h}, {w, -h}, {-w, -h}};
    for (const glm::vec2& c : corners) {
        glmx::vertex3 v;
        v.vertex = glm::vec3(c, 0.0f);
        list.push_back(v);
    }
}

std::vector<glmx::vertex3> Group::selectionVertexList()
{
    rebuildIfDue();
    return mSelectionVertexList;
}

void Group::rebuildIfDue()
{
    // recalcGroup can change the size, so the outline is redrawn after it, and on every call even
    // when no load was pending.
    if (mLoadPending)
        recalcGroup();
    calcSelectionVertexList(mSelectionVertexList);
}

glm::vec3 Group::sticky(int index) const
{
    finishLoad();
    // An out-of-range index gives the zero vector; index 0 is zero too, because calcOutline always
    // resets it.
    if (index < 0 || index > 9)
        return glm::vec3(0.0f);
    return mSticky[index];
}

// Null children are skipped, and with no other child the result is false and the outputs are not
// written. Each box is centre plus or minus half the size: children spanning x [0,2] and [1,4]
// give 0 and 4.
bool Group::childrenBox(double& xMin, double& xMax, double& yMin, double& yMax)
{
    finishLoad();
    bool any = false;
    for (SmartPtr<Object>& child : mObjects) {
        if (child.isNull())
            continue;
        // The kinds rebuild lazily and measure their last build: a child
        // created or edited since then must rebuild before it is measured.
        child->selectionVertexList();
        child->calcOutline();
        // The first child seeds the box, so the caller's starting values never enter the result.
        if (!any) {
            xMin = child->xMin();
            xMax = child->xMax();
            yMin = child->yMin();
            yMax = child->yMax();
            any = true;
            continue;
        }
        xMin = std::min(xMin, child->xMin());
        xMax = std::max(xMax, child->xMax());
        yMin = std::min(yMin, child->yMin());
        yMax = std::max(yMax, child->yMax());
    }
    return any;
}

// The size becomes the box size and the centre its midpoint: a box x [-1,3] gives width 4 and cx
// 1.
void Group::calcCenter(double& cx, double& cy)
{
    finishLoad();
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    if (!childrenBox(x0, x1, y0, y1)) {
        mPropertyObject.width = mPropertyObject.height = 0.0;
        cx = cy = 0.0;
        return;
    }
    mPropertyObject.width = x1 - x0;
    mPropertyObject.height = y1 - y0;
    cx = x0 + mPropertyObject.width / 2.0;
    cy = y0 + mPropertyObject.height / 2.0;
}

void Group::calcOutline()
{
    finishLoad();
    const double gx = mPropertyObject.x;
    const double gy = mPropertyObject.y;
    mSticky[0] = glm::vec3(0.0f);

    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    if (!childrenBox(x0, x1, y0, y1)) {
        mPropertyObject.width = mPropertyObject.height = 0.0;
        for (int i = 1; i <= 9; ++i)
            mSticky[i] = glm::vec3(static_cast<float>(gx), static_cast<float>(gy), 0.0f);
        return;
    }

    // The children's box goes through the group's own transformations, and the axis-aligned bound
    // of the four corners becomes the group's size; a 2 by 2 box turned 45 degrees gives about
    // 2.83 by 2.83.
    const glm::mat4 t = calcTransformation();
    const glm::vec4 corners[4] = {
        t * glm::vec4(static_cast<float>(x0), static_cast<float>(y0), 0.0f, 1.0f),
        t * glm::vec4(static_cast<float>(x1), static_cast<float>(y0), 0.0f, 1.0f),
        t * glm::vec4(static_cast<float>(x1), static_cast<float>(y1), 0.0f, 1.0f),
        t * glm::vec4(static_cast<float>(x0), static_cast<float>(y1), 0.0f, 1.0f)};
    float mx0 = corners[0].x, mx1 = corners[0].x, my0 = corners[0].y, my1 = corners[0].y;
    for (const glm::vec4& c : corners) {
        mx0 = std::min(mx0, c.x);
        mx1 = std::max(mx1, c.x);
        my0 = std::min(my0, c.y);
        my1 = std::max(my1, c.y);
    }
    const double X0 = mx0, X1 = mx1, Y0 = my0, Y1 = my1;
    mPropertyObject.width = X1 - X0;
    mPropertyObject.height = Y1 - Y0;

    const double mid = X0 + (X1 - X0) / 2.0;
    const double midY = Y0 + (Y1 - Y0) / 2.0;
    // Handles 1 to 8 run around the box from corner (X0, Y1), alternating corners and edge
    // midpoints, with 9 at the centre, and each is offset into drawing coordinates. A box [-2,2] x
    // [-1,1] on a group at (10,5) puts handle 3 at (12,6).
    const double at[10][2] = {{0, 0},   {X0, Y1},  {mid, Y1}, {X1, Y1},  {X1, midY},
                              {X1, Y0}, {mid, Y0}, {X0, Y0},  {X0, midY}, {mid, midY}};
    for (int i = 1; i <= 9; ++i)
        mSticky[i] = glm::vec3(static_cast<float>(at[i][0] + gx), static_cast<float>(at[i][1] + gy), 0.0f);
}

void Group::recalcGroup()
{
    // Cleared first because calcCenter and calcOutline call finishLoad, which with the flag still
    // set would re-enter this method through buildLoaded.
    mLoadPending = false;
    const double gx = mPropertyObject.x;
    const double gy = mPropertyObject.y;
    // A lone 2 by 2 child at (1,1) in a group at (10,5) becomes (11,6); the group then moves to
    // the box centre (11,6), and the child returns to (0,0).
    for (SmartPtr<Object>& child : mObjects)
        if (!child.isNull())
            child->move(gx, gy);

    double cx = 0.0, cy = 0.0;
    calcCenter(cx, cy);
    mPropertyObject.x = cx;
    mPropertyObject.y = cy;

    for (SmartPtr<Object>& child : mObjects)
        if (!child.isNull())
            child->move(-cx, -cy);
    calcOutline();
}

// Places the group from the centre saved by rotate or by step 0 of an edit, so one of those must
// come first. With saved (10,5) and a children's box x [0,4], cx is 2: the group moves to (12,5)
// and the children move back by 2.
void Group::recentre()
{
    finishLoad();
    calcOutline();
    double cx = 0.0, cy = 0.0;
    calcCenter(cx, cy);
    mPropertyObject.x = mCenterSavedX + cx;
    mPropertyObject.y = mCenterSavedY + cy;
    for (SmartPtr<Object>& child : mObjects)
        if (!child.isNull())
            child->move(-cx, -cy);
    calcOutline();
}

void Group::rotate(double cx, double cy, double angle)
{
    finishLoad();
    // Saved before the children turn, because recentre places the group from it. A pivot (12,5) on
    // a group at (10,5) reaches the children as (2,0).
    mCenterSavedX = mPropertyObject.x;
    mCenterSavedY = mPropertyObject.y;
    // The pivot relative to the group; each child carries the rotation itself.
    for (SmartPtr<Object>& child : mObjects)
        if (!child.isNull())
            child->rotate(cx - mCenterSavedX, cy - mCenterSavedY, angle);
    recentre();
}

// Children are asked in list order, and the first non-zero node wins; null and unselected children
// are skipped.
int Group::pickNode(double x, double y, double zoom)
{
    finishLoad();
    for (SmartPtr<Object>& child : mObjects) {
        if (child.isNull() || !child->selected())
            continue;
        const int node = child->pickNode(x - mPropertyObject.x, y - mPropertyObject.y, zoom);
        if (node != 0)
            return node;
    }
    return 0;
}

void Group::editChildren(bool rotateShear, int step, int handle, glm::vec3* handles, double x,
                         double y, bool fromCenter, bool keepAspect)
{
    // Later steps reuse this centre, so a drag has to begin with step 0.
    if (step == 0) {
        mCenterSavedX = mPropertyObject.x;
        mCenterSavedY = mPropertyObject.y;
    }
    // The children are addressed relative to the group as it was at the start.
    const glm::vec3 saved(static_cast<float>(mCenterSavedX), static_cast<float>(mCenterSavedY), 0.0f);
    glm::vec3 relative[10];
    glm::vec3* childHandles = nullptr;
    // The points are shifted in a local array, so the caller's handles stay untouched; with saved
    // (10,5), a point (14,7) reaches the children as (4,2).
    if (handles) {
        for (int i = 0; i < 10; ++i) {
            relative[i] = handles[i];
            relative[i].x -= saved.x;
            relative[i].y -= saved.y;
        }
        childHandles = relative;
    }
    const double rx = x - mCenterSavedX;
    const double ry = y - mCenterSavedY;
    for (SmartPtr<Object>& child : mObjects) {
        if (child.isNull())
            continue;
        if (rotateShear)
            child->editRotateShear(step, handle, childHandles, rx, ry, fromCenter, keepAspect);
        else
            child->editMoveResize(step, handle, childHandles, rx, ry, fromCenter, keepAspect);
    }
}

void Group::editMoveResize(int step, int handle, glm::vec3* handles, double x, double y,
                           bool fromCenter, bool keepAspect)
{
    finishLoad();
    if (step == 2) {
        // The end lets children fold the drag's scale into their geometry;
        // the points carry no meaning then.
        for (SmartPtr<Object>& child : mObjects)
            if (!child.isNull())
                child->editMoveResize(2, handle, handles, x, y, fromCenter, keepAspect);
        return;
    }
    editChildren(false, step, handle, handles, x, y, fromCenter, keepAspect);
    recentre();
}

void Group::editRotateShear(int step, int handle, glm::vec3* handles, double x, double y,
                            bool fromCenter, bool keepAspect)
{
    finishLoad();
    // The children are not told that a rotation or shear ended.
    if (step == 2)
        return;
    editChildren(true, step, handle, handles, x, y, fromCenter, keepAspect);
    recentre();
}

void Group::recalcGroupLater()
{
    mLoadPending = true;
}

void Group::resetMatrix()
{
    finishLoad();
    // Nothing draws with a group's matrix, but it reaches the children's
    // render matrices, so a scale left in it would throw off run-time picking.
    setIdentityMatrix();
}

void Group::resize(double width, double height)
{
    finishLoad();
    calcOutline();
    // A copy: the drag's re-centring refreshes the group's own handle points.
    glm::vec3 handles[10];
    std::copy(mSticky, mSticky + 10, handles);
    const double w = mPropertyObject.width;
    const double h = mPropertyObject.height;
    const double hx = handles[3].x;
    const double hy = handles[3].y;
    // Handle 3 is dragged by half the size change with fromCenter set, so from width 4 to 6 it
    // moves 1 to the right. No step 2 follows, so the children keep the scale in their matrices.
    editMoveResize(0, 3, handles, hx, hy, true, false);
    editMoveResize(1, 3, handles, hx + (width - w) / 2.0, hy + (height - h) / 2.0, true, false);
    calcOutline();
}

} // namespace Quarn2D
