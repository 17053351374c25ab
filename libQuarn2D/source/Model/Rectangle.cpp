// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rectangle.h"

#include "Foundation/Message.h"
#include "ScaleBaking.h"
#include "ShapeElement.h"
#include "ShapeGeometry.h"
#include "Foundation/XmlElement.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace Quarn2D {

Rectangle::Rectangle()
{
    // The default name carries the object id; for example, id 7 gives "Rectangle 7".
    mPropertyObject.name = "Rectangle " + std::to_string(mId);
    init();
    // No rebuild is flagged, so the lists stay empty until create(), resetMatrix() or
    // editMoveNode() builds them, or a setter flags a rebuild.
    mRecalc = false;
}

void Rectangle::init() {}

Object* Rectangle::clone() const
{
    // finishLoad() runs before the member-wise copy, as it does at the top of the other entries
    // here that read or change the records; cloneOwnedLists() is then called on the copy.
    finishLoad();
    Rectangle* copy = new Rectangle(*this);
    copy->cloneOwnedLists();
    return copy;
}

std::string Rectangle::typeName() const
{
    return "Rectangle";
}

int Rectangle::type() const
{
    return ObjectRectangle;
}

XmlElement* Rectangle::save(XmlElement* parent)
{
    finishLoad();
    if (!parent || !parent->valid()) {
        logMsg("Rectangle::save: no parent element, nothing written\n");
        return nullptr;
    }
    // The four records go out under a "Rectangle" element built by ShapeElement, which also gives
    // the returned element.
    return ShapeElement::save(*parent, "Rectangle", mPropertyLine, mPropertyFill, mPropertyRectangle,
                              mPropertyObject);
}

void Rectangle::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("Rectangle::load: no element, rectangle left unchanged\n");
        return;
    }
    // The same four records are filled back in by ShapeElement under the "Rectangle" name.
    ShapeElement::load(*element, "Rectangle", mPropertyLine, mPropertyFill, mPropertyRectangle, mPropertyObject);
    // Built by the first reader: a large view loads without its geometry.
    mRecalc = true;
    mLoadPending = true;
}

std::vector<glmx::vertex3> Rectangle::selectionVertexList()
{
    // Returns a copy, so the caller's list stays valid across later rebuilds.
    rebuildIfDue();
    return mSelectionVertexList;
}

void Rectangle::rebuildIfDue()
{
    // Only a flagged rebuild runs; the two Ref getters make the same check.
    if (mRecalc)
        calcVertexList();
}

std::vector<glmx::vertex3> Rectangle::innerVertexList()
{
    // Copies the reference getter's list and so shares its rebuild check.
    return innerVertexListRef();
}

std::vector<glmx::vertex3> Rectangle::outlineTriangles()
{
    return outlineTrianglesRef();
}

const std::vector<glmx::vertex3>& Rectangle::innerVertexListRef()
{
    if (mRecalc)
        calcVertexList();
    return mInnerVertexList;
}

const std::vector<glmx::vertex3>& Rectangle::outlineTrianglesRef()
{
    if (mRecalc)
        calcVertexList();
    return mOutlineTriangles;
}

void Rectangle::resetMatrix()
{
    finishLoad();
    double s0 = 1.0, s1 = 1.0;
    ShapeGeometry::splitScale(mPropertyObject.matrix, s0, s1);
    // s0 scales the x-side values and s1 the y-side values; with s0 = 2, a width of 10 and a
    // radiusX of 1 become 20 and 2.
    mPropertyRectangle.width *= s0;
    mPropertyRectangle.radiusX *= s0;
    mPropertyRectangle.height *= s1;
    mPropertyRectangle.radiusY *= s1;
    // The rebuild also gives the box and the texture coordinates.
    calcVertexList();
}

void Rectangle::resize(double width, double height)
{
    // The box arithmetic is done by the shared ScaleBaking helper, which gets this object.
    ScaleBaking::resize(*this, width, height);
}

void Rectangle::rotate(double cx, double cy, double angle)
{
    ScaleBaking::rotate(*this, cx, cy, angle);
}

void Rectangle::editMoveResize(int step, int handle, glm::vec3* handles, double x, double y,
                               bool fromCenter, bool keepAspect)
{
    ScaleBaking::editMoveResize(*this, step, handle, handles, x, y, fromCenter, keepAspect);
}

void Rectangle::editRotateShear(int step, int handle, glm::vec3* handles, double x, double y,
                                bool fromCenter, bool keepAspect)
{
    ScaleBaking::editRotateShear(*this, step, handle, handles, x, y, fromCenter, keepAspect);
}

int Rectangle::create(const TEvent& event)
{
    finishLoad();
    PropertyRectangle& r = mPropertyRectangle;
    // Event type 0 starts at the pointer with a zero-size box and the identity matrix. Type 3 in
    // state 1 resizes the box through dragBox from the start point, and type 2 in state 1 ends
    // with state 2. Other events, and types 3 and 2 before a start, leave the state unchanged.
    if (event.type == 0) {
        mPropertyObject.x = mX0 = event.x;
        mPropertyObject.y = mY0 = event.y;
        mCreateState = 1;
        r.width = r.height = r.radiusX = r.radiusY = 0.0;
        setIdentityMatrix();
    } else if (event.type == 3 && mCreateState == 1) {
        ShapeGeometry::dragBox(event, mX0, mY0, mPropertyObject.x, mPropertyObject.y, r.width, r.height);
    } else if (event.type == 2 && mCreateState == 1) {
        mCreateState = 2;
    }
    // The geometry is rebuilt on every event, so the shape follows the pointer; the caller gets 1
    // while dragging and 2 once finished.
    calcVertexList();
    return mCreateState;
}

bool Rectangle::editMoveNode(int, int node, double x, double y, double&, double&, bool,
                             bool keepAspect)
{
    finishLoad();
    // The pointer is moved into the object's own frame: first as an offset from the centre, then
    // through the inverse matrix.
    const glm::vec4 local = glm::inverse(mPropertyObject.matrix) *
                            glm::vec4(static_cast<float>(x - mPropertyObject.x),
                                      static_cast<float>(y - mPropertyObject.y), 0.0f, 1.0f);
    // The check runs before any radius is written, so a failed inversion leaves the record
    // untouched.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
        logMsg("Rectangle::editMoveNode: the object's matrix cannot be inverted, radii left unchanged\n");
        return false;
    }

    PropertyRectangle& r = mPropertyRectangle;
    // The radius is how far the pointer sits inside the half side: width 20 and local.x 7 give
    // radiusX = 10 - 7 = 3. Other node numbers change no radius but still clamp and rebuild.
    if (node == 1) {
        r.radiusX = r.width / 2.0 - local.x;
        if (keepAspect)
            r.radiusY = r.radiusX;
    } else if (node == 2) {
        r.radiusY = r.height / 2.0 - local.y;
        if (keepAspect)
            r.radiusX = r.radiusY;
    }
    // Never quite half the side, so the straight edges keep a length.
    r.radiusX = std::min(r.radiusX, r.width / 2.0 - 0.01);
    // For example, width 20 caps radiusX at 9.99. A side under 0.02 makes the cap negative, and
    // max then sets the radius to 0.
    r.radiusX = std::max(r.radiusX, 0.0);
    r.radiusY = std::min(r.radiusY, r.height / 2.0 - 0.01);
    r.radiusY = std::max(r.radiusY, 0.0);
    calcVertexList();
    // The result is false for every node, including one that is not 1 or 2.
    return false;
}

void Rectangle::saveRuntimeActions()
{
    finishLoad();
    // Only the line width is kept for a later restore.
    mPropertyLine.setLineWidthSaved(mPropertyLine.lineWidth());
}

void Rectangle::restoreRuntimeActions()
{
    finishLoad();
    mPropertyLine.setLineWidth(mPropertyLine.lineWidthSaved());
    // The rebuild is flagged directly, without the 0.3 tolerance that setPropertyLine applies.
    mRecalc = true;
}

void Rectangle::setPropertyLine(const PropertyLine& line)
{
    finishLoad();
    Object::setPropertyLine(line);
    // Small width changes keep the tessellation: it is costly and they barely show.
    const double width = mPropertyLine.lineWidth();
    // The new width is compared with the width of the last flagged rebuild, not with the previous
    // call. From 2.0, a step to 2.2 keeps the triangles; then 2.4 differs by 0.4, rebuilds and
    // becomes the new base.
    if (std::fabs(width - mBuiltLineWidth) > 0.3) {
        mRecalc = true;
        mBuiltLineWidth = width;
    }
}

void Rectangle::setPropertyRectangle(const PropertyRectangle& rectangle)
{
    finishLoad();
    Object::setPropertyRectangle(rectangle);
    // Any rectangle change flags a rebuild, with no tolerance.
    mRecalc = true;
}

void Rectangle::checkRadius()
{
    finishLoad();
    PropertyRectangle& r = mPropertyRectangle;
    // Each radius is capped at exactly half its side, without the 0.01 margin editMoveNode keeps,
    // without a lower bound and without flagging a rebuild.
    if (r.radiusX > r.width / 2.0)
        r.radiusX = r.width / 2.0;
    if (r.radiusY > r.height / 2.0)
        r.radiusY = r.height / 2.0;
}

} // namespace Quarn2D
