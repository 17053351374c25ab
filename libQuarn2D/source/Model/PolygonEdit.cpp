// SPDX-License-Identifier: GPL-3.0-or-later
// Node dragging, the node tool's point and segment operations and the
// point-by-point creation of Polygon.
#include "Polygon.h"

#include "Foundation/Message.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>

namespace Quarn2D {

namespace {

using Point = PropertyPolygon::Point;

float lengthSquared(const glm::vec3& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// Couples the other handle of a point to the one just dragged: a symmetric
// point mirrors it, a smooth one turns the other the opposite way and keeps
// that handle's own length.
void coupleHandle(int type, const glm::vec3& dragged, glm::vec3& other)
{
    // A symmetric point's other handle becomes the exact mirror of the dragged one, so both always
    // have equal length.
    if (type == 3) {
        other = -dragged;
    } else if (type == 2) {
        const float draggedLength = glm::length(dragged);
        const float otherLength = glm::length(other);
        // When either handle has zero length there is no direction to turn to, so the other handle
        // is left as it was.
        if (draggedLength != 0.0f && otherLength != 0.0f)
            other = -dragged / draggedLength * otherLength;
    }
}

// The edit-node modes of the canvas that draw polygons.
enum ECreateMode { ModeLine = 12, ModePolyline = 13, ModeOutline = 14, ModeFilled = 15, ModeCurve = 16 };

// Handles keep the defaults of Point, and the point lies in the z = 0 plane.
Point newPoint(double x, double y, int type)
{
    Point p;
    p.type = type;
    p.position = glm::vec3(static_cast<float>(x), static_cast<float>(y), 0.0f);
    return p;
}

} // namespace

bool Polygon::editMoveNode(int step, int node, double x, double y, double& outX, double& outY, bool, bool)
{
    finishLoad();
    // Only the first step takes a working copy, shifted by the object's x and y so that later
    // steps compare against absolute positions.
    if (step == 0) {
        mEditPoints = mPropertyPolygon.points;
        for (Point& p : mEditPoints) {
            p.position.x = static_cast<float>(p.position.x + mPropertyObject.x);
            p.position.y = static_cast<float>(p.position.y + mPropertyObject.y);
        }
    }
    // Node ids count from 1; an id past the working points (a drag never
    // started, or a stale id) must not adopt a working copy that does not match.
    if (node < 1)
        return false;
    // Example: node 5 gives i = 1, k = 1, the point itself; node 4 is that point's incoming handle
    // and node 6 its outgoing one.
    const size_t i = static_cast<size_t>((node - 1) / 3);
    const int k = (node - 1) % 3;
    if (i >= mEditPoints.size())
        return false;

    const glm::mat4& m = mPropertyObject.matrix;
    if (glm::determinant(m) == 0.0f) {
        logMsg("Polygon::editMoveNode: matrix has no inverse, node left in place");
        return false;
    }
    // The pointer is mapped back through the inverse matrix, so q is in the same unmatrixed frame
    // as the working points.
    const glm::vec4 q4 = glm::inverse(m) * glm::vec4(static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f);
    const glm::vec3 q(q4);

    Point& p = mEditPoints[i];
    if (k == 1) {
        if (step == 0) {
            // Only the first step writes outX and outY, as the pointer's offset from the node: a
            // pointer at (12,5) over a point at (10,5) gives (2,0).
            outX = static_cast<double>(q.x) - p.position.x;
            outY = static_cast<double>(q.y) - p.position.y;
        }
        // Handles are stored relative to their point, so they travel with it.
        p.position = q;
    } else if (k == 0) {
        if (step == 0) {
            outX = static_cast<double>(q.x) - (p.controlIn.x + p.position.x);
            outY = static_cast<double>(q.y) - (p.controlIn.y + p.position.y);
        }
        // The handle is kept as an offset from its point; the opposite handle then follows the
        // point's type.
        p.controlIn = q - p.position;
        coupleHandle(p.type, p.controlIn, p.controlOut);
    } else {
        if (step == 0) {
            outX = static_cast<double>(q.x) - (p.controlOut.x + p.position.x);
            outY = static_cast<double>(q.y) - (p.controlOut.y + p.position.y);
        }
        p.controlOut = q - p.position;
        coupleHandle(p.type, p.controlOut, p.controlIn);
    }
    // The working points are adopted first, so the outline is built from the dragged geometry.
    calcGeometryEdit();
    calcOutline();
    return false;
}

// Example with four points: j = 2 gives 3 and j = 3 gives -1 when open, 0 when closed; a closed
// figure needs three points before a closing segment exists.
int Polygon::segmentEnd(int j) const
{
    const int n = static_cast<int>(mPropertyPolygon.points.size());
    if (j < 0)
        return -1;
    if (j + 1 < n)
        return j + 1;
    if (j == n - 1 && mPropertyPolygon.closed && n > 2)
        return 0;
    return -1;
}

// Returns -1 when no segment is selected, which segmentEnd turns into -1 as well.
int Polygon::firstSelectedSegment() const
{
    for (size_t s = 0; s < mSegments.size(); ++s)
        if (mSegments[s].selected)
            return static_cast<int>(s);
    return -1;
}

void Polygon::editNodeSegment(int kind)
{
    finishLoad();
    std::vector<Point>& pts = mPropertyPolygon.points;
    // Node selection only ever marks point nodes, the middle of each triple.
    std::vector<size_t> selected;
    // Node index n in the middle of a triple maps to point n / 3, e.g. node 4 to point 1.
    for (size_t n = 0; n < mEditNodes.size(); ++n)
        if (mEditNodes[n].selected && n % 3 == 1)
            selected.push_back(n / 3);

    const glm::vec3 zero(0.0f);
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
        for (size_t i : selected) {
            if (i >= pts.size())
                continue;
            Point& p = pts[i];
            // The kind doubles as the point type: 0 clears both handles, 1 only replaces handles
            // shorter than 1, 2 and 3 couple the handles.
            p.type = kind;
            if (kind == 0) {
                p.controlIn = zero;
                p.controlOut = zero;
            } else if (kind == 1) {
                if (lengthSquared(p.controlIn) < 1.0f)
                    p.controlIn = glm::vec3(15.0f, 15.0f, 0.0f);
                if (lengthSquared(p.controlOut) < 1.0f)
                    p.controlOut = glm::vec3(-15.0f, -15.0f, 0.0f);
            } else if (kind == 2) {
                if (lengthSquared(p.controlIn) < 1.0f)
                    p.controlIn = glm::vec3(15.0f, 15.0f, 0.0f);
                const float length =
                    lengthSquared(p.controlOut) < 1.0f ? 21.213203f : glm::length(p.controlOut);
                // controlIn is at least 1 long here, so it has a direction; the outgoing handle
                // keeps its own length, or a fixed one when it was too short.
                p.controlOut = -glm::normalize(p.controlIn) * length;
            } else if (lengthSquared(p.controlIn) < 1.0f) {
                p.controlIn = glm::vec3(15.0f, 15.0f, 0.0f);
                p.controlOut = glm::vec3(-15.0f, -15.0f, 0.0f);
            } else {
                // A symmetric point with a usable incoming handle gets an exact mirror as its
                // outgoing one.
                p.controlOut = -p.controlIn;
            }
        }
        break;
    case 4: {
        // Each node's index is taken as it was selected, against the list as
        // it stands after earlier insertions.
        for (size_t i : selected) {
            if (i == 0 && !pts.empty()) {
                const glm::vec3 p0 = pts[0].position;
                Point p;
                p.type = 2;
                // The new first point mirrors the second through the old first: p0 (10,0) and p1
                // (20,0) give (0,0), with controlOut 0.3 of the gap, (3,0).
                p.position = pts.size() > 1 ? 2.0f * p0 - pts[1].position : p0 - glm::vec3(20.0f, 20.0f, 0.0f);
                p.controlOut = 0.3f * (p0 - p.position);
                pts.insert(pts.begin(), p);
            }
            if (pts.size() > 1 && i == pts.size() - 1) {
                const glm::vec3 last = pts[i].position;
                Point p;
                p.type = 2;
                // Likewise at the end: last (20,0) after (10,0) gives (30,0), with controlIn
                // (-3,0).
                p.position = 2.0f * last - pts[i - 1].position;
                p.controlIn = -0.3f * (p.position - last);
                pts.push_back(p);
            }
        }
        const int j = firstSelectedSegment();
        const int end = segmentEnd(j);
        if (end >= 0) {
            const glm::vec3 d = pts[static_cast<size_t>(end)].position - pts[static_cast<size_t>(j)].position;
            Point p;
            p.type = 2;
            // The segment is split at its middle: from (0,0) to (10,0) the new point is (5,0) with
            // handles (-1.5,0) and (1.5,0).
            p.position = pts[static_cast<size_t>(j)].position + 0.5f * d;
            p.controlIn = -0.15f * d;
            p.controlOut = 0.15f * d;
            // The closing segment's new point goes after the last one.
            pts.insert(pts.begin() + j + 1, p);
        }
        break;
    }
    case 5:
        // Only the first selected point is removed, and never the last remaining one.
        if (!selected.empty() && selected.front() < pts.size() && pts.size() > 1)
            pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(selected.front()));
        break;
    case 6:
    case 7: {
        const int j = firstSelectedSegment();
        const int end = segmentEnd(j);
        if (end < 0)
            break;
        Point& a = pts[static_cast<size_t>(j)];
        Point& b = pts[static_cast<size_t>(end)];
        const glm::vec3 d = b.position - a.position;
        a.type = 1;
        b.type = 1;
        // Kind 6 clears the two handles facing along the segment; kind 7 sets them to 0.3 of its
        // span, for example (3,0) and (-3,0) across (10,0).
        a.controlOut = kind == 6 ? zero : 0.3f * d;
        b.controlIn = kind == 6 ? zero : -0.3f * d;
        break;
    }
    default:
        break;
    }
    // Re-centres the object after any of the edits.
    calcGeometry();
}

int Polygon::create(const TEvent& event)
{
    finishLoad();
    if (event.type == 0) {
        // Event type 0 starts a figure, setting closure, fill, line and the type of new points
        // from the canvas mode, then places the first point.
        mCreateState = 0;
        const bool closed = event.mode == ModeOutline || event.mode == ModeFilled;
        switch (event.mode) {
        case ModeLine:
        case ModePolyline:
        case ModeOutline:
        case ModeFilled:
        case ModeCurve:
            mPropertyPolygon.closed = closed;
            mPropertyFill.setFillType(event.mode == ModeFilled ? PropertyFill::FillSolid : PropertyFill::FillNone);
            mPropertyLine.setLineType(PropertyLine::LineSolid);
            mNewPointType = event.mode == ModeCurve ? 2 : 0;
            break;
        default:
            break;
        }
        mEditPoints.push_back(newPoint(event.x, event.y, mNewPointType));
        mCreateState = 1;
    } else if (mCreateState == 2) {
        // A finished figure only re-adopts its working points.
        calcGeometryEdit();
    } else if (mCreateState == 1) {
        const glm::vec3 e(static_cast<float>(event.x), static_cast<float>(event.y), 0.0f);
        if (event.type == 3 && !mEditPoints.empty()) {
            Point& last = mEditPoints.back();
            // With the left button held the last point stays and its handles follow the pointer;
            // otherwise the last point itself moves with cleared handles.
            if (event.left) {
                // A drag after a press draws the handles out symmetrically.
                last.controlOut = e - last.position;
                last.controlIn = last.position - e;
            } else {
                last.position = e;
                last.controlIn = glm::vec3(0.0f);
                last.controlOut = glm::vec3(0.0f);
            }
            calcGeometryEdit();
        }
        if (event.type == 2) {
            // Type 2 adds the next point; it then follows the pointer until another is added.
            mEditPoints.push_back(newPoint(event.x, event.y, mNewPointType));
            calcGeometryEdit();
        }
        // A line ends on a type 1 event, with two points.
        if (event.mode == ModeLine && event.type == 1) {
            mCreateState = 2;
            calcGeometryEdit();
        }
        if (event.type == 4 || event.type == 5) {
            // The last point was following the pointer.
            if (!mEditPoints.empty())
                mEditPoints.pop_back();
            mCreateState = 2;
            calcGeometryEdit();
        }
    }
    calcVertexList();
    // Returns 1 while points are still being added and 2 once the figure is finished.
    return mCreateState;
}

} // namespace Quarn2D
