// SPDX-License-Identifier: GPL-3.0-or-later
// The ellipse's records, edits, creation, node moves and file element. The
// lists, the box and the hit test are in EllipseGeometry.cpp.
#include "Ellipse.h"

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

Ellipse::Ellipse()
{
    // The default name carries the object's id, for example "Ellipse 7".
    mPropertyObject.name = "Ellipse " + std::to_string(mId);
    init();
    // No rebuild is pending after construction; create, load and the setters raise or satisfy it
    // once there is geometry.
    mRecalc = false;
}

void Ellipse::init() {}

Object* Ellipse::clone() const
{
    finishLoad();
    // The implicit copy brings the built strips and the mBuilt comparison values along with the
    // records.
    Ellipse* copy = new Ellipse(*this);
    copy->cloneOwnedLists();
    return copy;
}

std::string Ellipse::typeName() const
{
    return "Ellipse";
}

int Ellipse::type() const
{
    return ObjectEllipse;
}

XmlElement* Ellipse::save(XmlElement* parent)
{
    finishLoad();
    if (!parent || !parent->valid()) {
        logMsg("Ellipse::save: no parent element, nothing written\n");
        return nullptr;
    }
    // The four records go out through the shared element writer under the tag "Ellipse". The built
    // lists are not written; they are rebuilt from the records.
    return ShapeElement::save(*parent, "Ellipse", mPropertyLine, mPropertyFill, mPropertyEllipse,
                              mPropertyObject);
}

void Ellipse::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("Ellipse::load: no element, ellipse left unchanged\n");
        return;
    }
    // Only the records are replaced here; the lists stay as they were until the flags below make
    // the first reader rebuild them.
    ShapeElement::load(*element, "Ellipse", mPropertyLine, mPropertyFill, mPropertyEllipse, mPropertyObject);
    // Built by the first reader, box included: a large view loads without
    // its 100-step outlines.
    mRecalc = true;
    mLoadPending = true;
}

void Ellipse::resetMatrix()
{
    finishLoad();
    double s0 = 1.0, s1 = 1.0;
    // s0 and s1 are the matrix's x and y scale factors. Each multiplies its width or height pair:
    // width 40 with s0 1.5 becomes 60.
    ShapeGeometry::splitScale(mPropertyObject.matrix, s0, s1);
    PropertyEllipse& e = mPropertyEllipse;
    e.width *= s0;
    e.widthInner *= s0;
    e.height *= s1;
    e.heightInner *= s1;
    // The rebuild also gives the box and the texture coordinates.
    calcVertexList();
}

void Ellipse::resize(double width, double height)
{
    ScaleBaking::resize(*this, width, height);
}

void Ellipse::rotate(double cx, double cy, double angle)
{
    ScaleBaking::rotate(*this, cx, cy, angle);
}

void Ellipse::editMoveResize(int step, int handle, glm::vec3* handles, double x, double y,
                             bool fromCenter, bool keepAspect)
{
    ScaleBaking::editMoveResize(*this, step, handle, handles, x, y, fromCenter, keepAspect);
}

void Ellipse::editRotateShear(int step, int handle, glm::vec3* handles, double x, double y,
                              bool fromCenter, bool keepAspect)
{
    ScaleBaking::editRotateShear(*this, step, handle, handles, x, y, fromCenter, keepAspect);
}

int Ellipse::create(const TEvent& event)
{
    finishLoad();
    PropertyEllipse& e = mPropertyEllipse;
    // Type 0 is the press: it becomes both the drag anchor and the position, with zero size and an
    // identity matrix so the drag starts clean.
    if (event.type == 0) {
        mPropertyObject.x = mX0 = event.x;
        mPropertyObject.y = mY0 = event.y;
        mCreateState = 1;
        e.width = e.height = 0.0;
        setIdentityMatrix();
    } else if (event.type == 3 && mCreateState == 1) {
        // Drag events count only after a press, so a stray drag before type 0 changes nothing.
        ShapeGeometry::dragBox(event, mX0, mY0, mPropertyObject.x, mPropertyObject.y, e.width, e.height);
        // A new ellipse is always whole.
        e.widthInner = e.heightInner = 0.0;
        e.a1 = 0.0;
        e.a2 = 360.0;
    } else if (event.type == 2 && mCreateState == 1) {
        // Type 2 ends the creation; the returned state is 1 while dragging and 2 once finished.
        mCreateState = 2;
    }
    // Rebuilt on every event, so the lists follow the drag at once.
    calcVertexList();
    return mCreateState;
}

bool Ellipse::editMoveNode(int, int node, double x, double y, double&, double&, bool,
                           bool keepAspect)
{
    finishLoad();
    // Maps the mouse into the ellipse's own frame (position removed, inverse matrix applied), the
    // frame in which calcEditNodes places the nodes.
    const glm::vec4 local = glm::inverse(mPropertyObject.matrix) *
                            glm::vec4(static_cast<float>(x - mPropertyObject.x),
                                      static_cast<float>(y - mPropertyObject.y), 0.0f, 1.0f);
    // A singular matrix yields non-finite components, so nothing is changed.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
        logMsg("Ellipse::editMoveNode: the object's matrix cannot be inverted, ellipse left unchanged\n");
        return false;
    }

    PropertyEllipse& e = mPropertyEllipse;
    // With x as the first argument the angle runs clockwise from +y, as the ellipse's angles do.
    // Local (1,0) gives 90 and (0,-1) gives 180; (-1,0) gives -90, which wraps to 270.
    float angle = std::atan2(local.x, local.y) * 57.29578f;
    if (angle < 0.0f)
        angle += 360.0f;
    switch (node) {
    case 1:
        e.a1 = angle;
        break;
    case 2:
        e.a2 = angle;
        break;
    // With keepAspect the ring keeps one thickness on both axes; a side
    // that would turn negative stops at 0 rather than mirror the hole.
    case 3:
        // Node 3 sits at (0, heightInner/2), so twice local y is the new inner height, clamped to
        // 0..height: local y 15 with height 40 gives 30.
        e.heightInner = std::clamp(2.0 * local.y, 0.0, std::max(e.height, 0.0));
        if (keepAspect)
            e.widthInner = std::max(e.width - e.height + e.heightInner, 0.0);
        break;
    case 4:
        e.widthInner = std::clamp(2.0 * local.x, 0.0, std::max(e.width, 0.0));
        if (keepAspect)
            e.heightInner = std::max(e.height - e.width + e.widthInner, 0.0);
        break;
    default:
        break;
    }
    calcVertexList();
    // Always false, and outX and outY are left untouched.
    return false;
}

void Ellipse::saveRuntimeActions()
{
    finishLoad();
    // Snapshots the line width and the two angles so that restoreRuntimeActions can put back what
    // run-time actions changed.
    mPropertyLine.setLineWidthSaved(mPropertyLine.lineWidth());
    mPropertyEllipse.a1Saved = mPropertyEllipse.a1;
    mPropertyEllipse.a2Saved = mPropertyEllipse.a2;
}

void Ellipse::restoreRuntimeActions()
{
    finishLoad();
    mPropertyLine.setLineWidth(mPropertyLine.lineWidthSaved());
    mPropertyEllipse.a1 = mPropertyEllipse.a1Saved;
    mPropertyEllipse.a2 = mPropertyEllipse.a2Saved;
    // Set directly, because the saved values bypass the setters' thresholds and the strips must
    // still follow them.
    mRecalc = true;
}

void Ellipse::setPropertyLine(const PropertyLine& line)
{
    finishLoad();
    Object::setPropertyLine(line);
    // Small width changes keep the strips: a run-time width action would
    // otherwise rebuild them every frame.
    const double width = mPropertyLine.lineWidth();
    // With a threshold of 0.3, a width going from 2.0 to 2.2 keeps the strips, while 2.0 to 2.4
    // rebuilds them and 2.4 becomes the new base.
    if (std::fabs(width - mBuiltLineWidth) > 0.3) {
        mRecalc = true;
        mBuiltLineWidth = width;
    }
}

void Ellipse::setPropertyEllipse(const PropertyEllipse& ellipse)
{
    finishLoad();
    Object::setPropertyEllipse(ellipse);
    // Any size, inner size or angle bit in the record's change mask means the strips no longer
    // match.
    const unsigned int geometry = PropertyEllipse::ChangedWidth | PropertyEllipse::ChangedHeight |
                                  PropertyEllipse::ChangedWidthInner |
                                  PropertyEllipse::ChangedHeightInner | PropertyEllipse::ChangedA1 |
                                  PropertyEllipse::ChangedA2;
    if (ellipse.changedProp() & geometry)
        mRecalc = true;
    // Checked whatever the mask: angles more than 0.3 degrees from the last
    // compared ones mark the strips stale.
    if (std::fabs(mBuiltA1 - ellipse.a1) > 0.3 || std::fabs(mBuiltA2 - ellipse.a2) > 0.3) {
        mBuiltA1 = ellipse.a1;
        mBuiltA2 = ellipse.a2;
        mRecalc = true;
    }
}

} // namespace Quarn2D
