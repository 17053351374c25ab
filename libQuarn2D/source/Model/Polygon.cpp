// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry, transforms, hit tests, property application and the file element
// of Polygon. Node editing and creation are in PolygonEdit.cpp.
#include "Polygon.h"

#include "Foundation/MathGeometry.h"
#include "Foundation/Message.h"
#include "ScaleBaking.h"
#include "ShapeElement.h"
#include "ShapeGeometry.h"
#include "Foundation/XmlElement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quarn2D {

namespace {

glmx::vertex3 vertexAt(const glm::vec2& p)
{
    // Only the position is set, at z 0.
    glmx::vertex3 v;
    v.vertex = glm::vec3(p.x, p.y, 0.0f);
    return v;
}

// Running bounding box in double precision.
struct Box
{
    // The first add sets all four bounds, since they start at the opposite extremes; empty turns
    // false.
    void add(double x, double y)
    {
        lowX = std::min(lowX, x);
        lowY = std::min(lowY, y);
        highX = std::max(highX, x);
        highY = std::max(highY, y);
        empty = false;
    }
    // Callers test empty first; on an empty box these sums are meaningless.
    double centreX() const { return (lowX + highX) / 2.0; }
    double centreY() const { return (lowY + highY) / 2.0; }

    bool empty = true;
    double lowX = std::numeric_limits<double>::max();
    double lowY = std::numeric_limits<double>::max();
    double highX = std::numeric_limits<double>::lowest();
    double highY = std::numeric_limits<double>::lowest();
};

glm::vec3 mapped(const glm::mat4& m, const glm::vec3& v)
{
    // Only the upper-left 2x2 acts, without translation, and z passes through; a 90 degree
    // rotation takes (1,0,z) to (0,1,z).
    return glm::vec3(m[0][0] * v.x + m[1][0] * v.y, m[0][1] * v.x + m[1][1] * v.y, v.z);
}

// An axis without extent has no texture span: its coordinate is 0, not NaN.
float texCoord(double value, double size)
{
    if (size == 0.0)
        return 0.0f;
    // A value of 75 on a size of 100 gives 0.75; an overflowing or NaN quotient also yields 0.
    const double t = value / size;
    return std::isfinite(t) ? static_cast<float>(t) : 0.0f;
}

} // namespace

Polygon::Polygon()
{
    mPropertyObject.name = "Polygon " + std::to_string(mId);
    // Nothing to build yet from an empty point list.
    mRecalc = false;
    // Made outside the editor's drawing (loaded, pasted), a polygon is complete.
    mCreateState = 2;
}

Object* Polygon::clone() const
{
    finishLoad();
    // The copy comes from new, so the caller owns it.
    Polygon* copy = new Polygon(*this);
    copy->cloneOwnedLists();
    return copy;
}

XmlElement* Polygon::save(XmlElement* parent)
{
    finishLoad();
    // A null or invalid parent writes nothing, logs and returns nullptr.
    if (!parent || !parent->valid()) {
        logMsg("Polygon::save: no parent element, nothing written");
        return nullptr;
    }
    return ShapeElement::save(*parent, "Polygon", mPropertyLine, mPropertyFill, mPropertyPolygon,
                              mPropertyObject);
}

void Polygon::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("Polygon::load: no element, polygon left unchanged");
        return;
    }
    ShapeElement::load(*element, "Polygon", mPropertyLine, mPropertyFill, mPropertyPolygon, mPropertyObject);
    // Built by the first reader: a large view loads without tessellating.
    mRecalc = true;
    // calcVertexList clears both flags when the build finally runs.
    mLoadPending = true;
}

std::vector<glmx::vertex3> Polygon::selectionVertexList()
{
    // Returns a copy after any due rebuild.
    rebuildIfDue();
    return mSelectionVertices;
}

void Polygon::rebuildIfDue()
{
    if (mRecalc)
        calcVertexList();
}

std::vector<glmx::vertex3> Polygon::outerVertexList()
{
    if (mRecalc)
        calcVertexList();
    return mOuterVertices;
}

std::vector<glmx::vertex3> Polygon::maskVertexList()
{
    if (mRecalc)
        calcVertexList();
    return mMaskVertices;
}

// Returns a copy of the list the reference accessor keeps up to date.
std::vector<glmx::vertex3> Polygon::outlineTriangles()
{
    return outlineTrianglesRef();
}

OpenGL::Tesselator::TessPolygon Polygon::tessPolygon()
{
    return tessPolygonRef();
}

const std::vector<glmx::vertex3>& Polygon::outlineTrianglesRef()
{
    if (mRecalc)
        calcVertexList();
    return mOutlineTriangles;
}

const OpenGL::Tesselator::TessPolygon& Polygon::tessPolygonRef()
{
    if (mRecalc)
        calcVertexList();
    return mFill;
}

void Polygon::calcVertexList()
{
    // Both flags drop before the build, so the mRecalc checks in the accessors do not start a
    // second build from within it.
    mRecalc = false;
    mLoadPending = false;
    mSelectionVertices.clear();
    mOuterVertices.clear();
    mOutlineTriangles.clear();
    mMaskVertices.clear();

    const std::vector<PropertyPolygon::Point>& points = mPropertyPolygon.points;
    std::vector<PropertyPolygon::Point> pts = points;
    // A closed shape with more than two points repeats its first point so the spline returns to
    // the start.
    if (mPropertyPolygon.closed && pts.size() > 2)
        pts.push_back(pts.front());
    const std::vector<glm::vec2> curve = mSpline.createSpline(pts, mSegments);

    mSelectionVertices.reserve(curve.size());
    for (const glm::vec2& p : curve)
        mSelectionVertices.push_back(vertexAt(p));
    // The mask list is the samples closed by repeating the first one.
    mMaskVertices = mSelectionVertices;
    if (!curve.empty())
        mMaskVertices.push_back(vertexAt(curve.front()));

    // Recorded for the threshold comparison in setPropertyLine.
    mLastLineWidth = mPropertyLine.lineWidth();
    mPolyline.setLinewidth(static_cast<float>(mLastLineWidth));
    mPolyline.setCapStyle(mPropertyLine.capStyle());
    mPolyline.setJointStyle(mPropertyLine.jointStyle());
    mPolyline.setClosedLine(mPropertyPolygon.closed);
    mPolyline.createTrianglesFromLine(curve);
    mOutlineTriangles = mPolyline.triangles();
    mOuterVertices = mPolyline.outline();

    // The fill outline always closes, so an open polygon fills as if closed.
    // Without a fill the list is emptied: an earlier fill would be stale.
    if (mPropertyFill.fillType() != PropertyFill::FillNone && points.size() > 2) {
        std::vector<glmx::vertex3> outline = mSelectionVertices;
        if (!outline.empty())
            outline.push_back(outline.front());
        mTesselator.setOutline(outline);
        mFill = mTesselator.tesselate();
    } else {
        // Also reached with two or fewer points, which enclose no area.
        mFill.objects.clear();
    }

    // Order matters: calcOutline sets width and height from the samples, and calcUv then reads
    // them.
    calcEditNodes();
    calcOutline();
    calcUv();
}

void Polygon::calcEditNodes()
{
    finishLoad();
    std::vector<size_t> selected;
    std::vector<size_t> hover;
    // Selection and hover are kept by index, so they survive a rebuild while the point count
    // holds; indices past the new list are dropped.
    for (size_t i = 0; i < mEditNodes.size(); ++i) {
        if (mEditNodes[i].selected)
            selected.push_back(i);
        if (mEditNodes[i].hover)
            hover.push_back(i);
    }

    mEditNodes.clear();
    const std::vector<PropertyPolygon::Point>& points = mPropertyPolygon.points;
    const bool open = !mPropertyPolygon.closed;
    for (size_t j = 0; j < points.size(); ++j) {
        const PropertyPolygon::Point& p = points[j];
        const glm::vec4 anchor(p.position.x, p.position.y, 0.0f, 1.0f);
        const glm::vec3 at[3] = {p.position + p.controlIn, p.position, p.position + p.controlOut};
        for (int k = 0; k < 3; ++k) {
            EditNode node;
            // Three nodes per point: incoming handle, point, outgoing handle; point j = 1 gets ids
            // 4, 5 and 6.
            node.id = static_cast<int>(3 * j) + k + 1;
            // Points are type 1 with w 1, handles type 2 with w 2; handles are visible only when
            // the point's type is not 0.
            node.type = k == 1 ? 1 : 2;
            node.pointType = p.type;
            node.visible = k == 1 || p.type != 0;
            // An open shape's first point hides its incoming handle.
            if (open && k == 0 && j == 0)
                node.visible = false;
            // While drawing, the last point's outgoing handle is being pulled out.
            if (open && k == 2 && j + 1 == points.size() && mCreateState != 1)
                node.visible = false;
            node.anchor = anchor;
            node.position = glm::vec4(at[k].x, at[k].y, 0.0f, k == 1 ? 1.0f : 2.0f);
            mEditNodes.push_back(node);
        }
    }

    for (size_t i : selected)
        if (i < mEditNodes.size())
            mEditNodes[i].selected = true;
    for (size_t i : hover)
        if (i < mEditNodes.size())
            mEditNodes[i].hover = true;
}

void Polygon::calcUv()
{
    finishLoad();
    const double w = mPropertyObject.width;
    const double h = mPropertyObject.height;
    for (OpenGL::Tesselator::TessObject& group : mFill.objects) {
        for (glmx::vertex3& v : group.vertices) {
            // Maps x from -w/2..w/2 onto 0..1: width 100 and x 25 give u 0.75.
            const float u = texCoord(v.vertex.x + w / 2.0, w);
            // The second coordinate grows downwards; a flat box gives 0 on that axis.
            const float t = texCoord(v.vertex.y + h / 2.0, h);
            // So y = h/2 gives v 0 and y = -h/2 gives 1.
            v.uv = glm::vec2(u, h == 0.0 ? 0.0f : 1.0f - t);
        }
    }
}

glm::mat2 Polygon::linearPart() const
{
    // The mat2 conversion keeps the upper-left 2x2 of the combined transform.
    return glm::mat2(calcTransformation() * mPropertyObject.matrix);
}

bool Polygon::mappedBox(glm::vec2& low, glm::vec2& high) const
{
    // Without samples, low and high are left untouched and the caller falls back.
    if (mSelectionVertices.empty())
        return false;
    const glm::mat2 l = linearPart();
    // Both bounds start at the first mapped sample, so no sentinel is needed.
    low = high = l * glm::vec2(mSelectionVertices.front().vertex);
    for (const glmx::vertex3& v : mSelectionVertices) {
        const glm::vec2 q = l * glm::vec2(v.vertex);
        low = glm::min(low, q);
        high = glm::max(high, q);
    }
    return true;
}

void Polygon::calcOutline()
{
    finishLoad();
    double cx = 0.0;
    double cy = 0.0;
    // The centre is discarded; only width and height are stored.
    calcOutline(cx, cy, false);
}

void Polygon::calcOutline(double& cx, double& cy, bool rebuild)
{
    finishLoad();
    if (rebuild)
        calcVertexList();
    glm::vec2 low;
    glm::vec2 high;
    if (!mappedBox(low, high)) {
        mPropertyObject.width = 0.0;
        mPropertyObject.height = 0.0;
        cx = 0.0;
        cy = 0.0;
        return;
    }
    // Width and height are of the mapped samples, so they follow rotation and scale in the matrix;
    // cx and cy are the box centre in that mapped frame.
    mPropertyObject.width = static_cast<double>(high.x) - low.x;
    mPropertyObject.height = static_cast<double>(high.y) - low.y;
    cx = (static_cast<double>(low.x) + high.x) / 2.0;
    cy = (static_cast<double>(low.y) + high.y) / 2.0;
}

void Polygon::calcGeometry()
{
    finishLoad();
    calcVertexList();
    std::vector<PropertyPolygon::Point>& points = mPropertyPolygon.points;
    // The box is of the unmapped samples, unlike calcOutline.
    Box box;
    for (const glmx::vertex3& v : mSelectionVertices)
        box.add(v.vertex.x, v.vertex.y);
    // A single point samples to nothing; its own position keeps it in place.
    if (box.empty)
        for (const PropertyPolygon::Point& p : points)
            box.add(p.position.x, p.position.y);
    if (box.empty) {
        mPropertyObject.x = 0.0;
        mPropertyObject.y = 0.0;
        mPropertyObject.width = 0.0;
        mPropertyObject.height = 0.0;
        // Rebuilding with no points still empties every list.
        calcVertexList();
        return;
    }
    // Points shift so the box centre becomes the origin, and x, y move the other way to keep the
    // shape in place: a box from 10 to 30 shifts the points by -20 and adds 20 to x.
    const double shiftX = -box.centreX();
    const double shiftY = -box.centreY();
    mPropertyObject.x -= shiftX;
    mPropertyObject.y -= shiftY;
    mPropertyObject.width = box.highX - box.lowX;
    mPropertyObject.height = box.highY - box.lowY;
    for (PropertyPolygon::Point& p : points) {
        p.position.x = static_cast<float>(p.position.x + shiftX);
        p.position.y = static_cast<float>(p.position.y + shiftY);
    }
    // The rebuild's calcOutline then resets width and height from the mapped samples when there
    // are any.
    calcVertexList();
}

void Polygon::calcGeometryEdit()
{
    finishLoad();
    std::vector<PropertyPolygon::Point>& points = mPropertyPolygon.points;
    // Takes the points from the edit copy and, unlike calcGeometry, sets x and y to the box centre
    // rather than adding to them.
    points = mEditPoints;
    calcVertexList();
    Box box;
    glm::vec2 low;
    glm::vec2 high;
    if (mappedBox(low, high)) {
        box.add(low.x, low.y);
        box.add(high.x, high.y);
    } else {
        // With no samples, the mapped point positions stand in.
        const glm::mat2 l = linearPart();
        for (const PropertyPolygon::Point& p : points) {
            const glm::vec2 q = l * glm::vec2(p.position);
            box.add(q.x, q.y);
        }
    }
    // With an identity matrix, points from 0 to 40 give centre 20, so x becomes 20 and the points
    // run from -20 to 20.
    const double cx = box.empty ? 0.0 : box.centreX();
    const double cy = box.empty ? 0.0 : box.centreY();
    mPropertyObject.x = cx;
    mPropertyObject.y = cy;
    mPropertyObject.width = box.empty ? 0.0 : box.highX - box.lowX;
    mPropertyObject.height = box.empty ? 0.0 : box.highY - box.lowY;
    for (PropertyPolygon::Point& p : points) {
        p.position.x = static_cast<float>(p.position.x - cx);
        p.position.y = static_cast<float>(p.position.y - cy);
    }
    calcVertexList();
}

void Polygon::bakeMatrix(bool handles)
{
    // Maps the points through the matrix's 2x2 and then sets the matrix to identity, so the shape
    // looks the same; without handles the control vectors keep their lengths and directions.
    const glm::mat4 m = mPropertyObject.matrix;
    for (PropertyPolygon::Point& p : mPropertyPolygon.points) {
        p.position = mapped(m, p.position);
        if (handles) {
            p.controlIn = mapped(m, p.controlIn);
            p.controlOut = mapped(m, p.controlOut);
        }
    }
    setIdentityMatrix();
}

void Polygon::resetMatrix()
{
    finishLoad();
    // The axes' former lengths move into the points.
    double sx = 1.0;
    double sy = 1.0;
    // The factors splitScale reports multiply every point and handle; they stay 1 if it writes
    // neither.
    ShapeGeometry::splitScale(mPropertyObject.matrix, sx, sy);
    for (PropertyPolygon::Point& p : mPropertyPolygon.points) {
        for (glm::vec3* v : {&p.position, &p.controlIn, &p.controlOut}) {
            v->x = static_cast<float>(v->x * sx);
            v->y = static_cast<float>(v->y * sy);
        }
    }
    calcVertexList();
}

void Polygon::editMoveResize(int step, int handle, glm::vec3* handles, double x, double y, bool fromCenter,
                             bool keepAspect)
{
    finishLoad();
    // Scaling goes through ScaleBaking rather than Object's own version.
    ScaleBaking::editMoveResize(*this, step, handle, handles, x, y, fromCenter, keepAspect);
}

void Polygon::editRotateShear(int step, int handle, glm::vec3* handles, double x, double y, bool fromCenter,
                              bool keepAspect)
{
    finishLoad();
    Object::editRotateShear(step, handle, handles, x, y, fromCenter, keepAspect);
    // The base call leaves the matrix alone at step 2, so the last step's matrix is baked, handles
    // included; every call then recentres.
    if (step == 2)
        bakeMatrix(true);
    calcGeometry();
}

void Polygon::rotate(double cx, double cy, double angle)
{
    finishLoad();
    Object::rotate(cx, cy, angle);
    // Baked at once, so the matrix is back to identity after each rotation.
    bakeMatrix(true);
    calcGeometry();
}

void Polygon::resize(double width, double height)
{
    finishLoad();
    Object::resize(width, height);
    // The handles keep their vectors.
    bakeMatrix(false);
    calcGeometry();
}

int Polygon::pick(double x, double y)
{
    finishLoad();
    // Unlike Object::pick, a locked or hidden polygon reports 0, not a negative code.
    if (!mEditEnabled || !mVisibleEnabled)
        return 0;
    // The box grows by 10 units on each side, so with a box from 0 to 100 a point at -5 still
    // hits.
    const double margin = 10.0;
    return pointInRect(x, y, xMin() - margin, yMin() - margin, xMax() + margin, yMax() + margin) ? 1 : 0;
}

bool Polygon::pickRun(double x, double y, double& fractionX, double& fractionY, double& angle)
{
    finishLoad();
    // The drawn shape itself: the thick line's triangles and, when filled,
    // the fill's. An even-odd count over the line's outline segments would
    // miss a straight line and hit the hollow middle of an unfilled loop.
    const glm::vec2 at(static_cast<float>(x), static_cast<float>(y));
    const auto anyTriangle = [&at](const std::vector<glmx::vertex3>& t) {
        // Whole groups of three vertices only; a trailing partial group is skipped.
        for (size_t i = 0; i + 2 < t.size(); i += 3)
            if (Math::pointInTriangle(glm::vec2(t[i].vertex), glm::vec2(t[i + 1].vertex),
                                      glm::vec2(t[i + 2].vertex), at))
                return true;
        return false;
    };
    bool hit = anyTriangle(mOutlineTriangles);
    if (!hit && mPropertyFill.fillType() != PropertyFill::FillNone)
        hit = anyTriangle(OpenGL::Tesselator::triangles(mFill));

    // A straight horizontal or vertical line has no extent along one axis:
    // it offers its middle there instead of a division by zero.
    const double w = width();
    const double h = height();
    // The fractions and angle are written on a miss as well.
    fractionX = w != 0.0 ? (x + w / 2.0) / w : 0.5;
    fractionY = h != 0.0 ? (y + h / 2.0) / h : 0.5;
    angle = std::atan2(x, y) * 57.29577951;
    // For example -90 becomes -90 + 360 * trunc(1.25) = 270.
    if (angle < 0.0)
        angle += 360.0 * std::trunc(1.0 - angle / 360.0);
    else if (angle > 360.0)
        angle -= 360.0 * std::trunc((angle - 360.0) / 360.0 + 1.0);
    return hit;
}

void Polygon::setPropertyFill(const PropertyFill& fill)
{
    finishLoad();
    Object::setPropertyFill(fill);
    // The fill list depends on the fill type, so every change rebuilds.
    mRecalc = true;
}

void Polygon::setPropertyLine(const PropertyLine& line)
{
    finishLoad();
    Object::setPropertyLine(line);
    // Small steps, like those of a run-time width action, are not worth a new
    // triangulation. Compared with the width the line was built with, so a
    // record that does not carry the width cannot hide a later change.
    const double width = mPropertyLine.lineWidth();
    // Built at 2.0, a change to 2.2 keeps the triangles and a later 2.4 rebuilds.
    if (std::fabs(width - mLastLineWidth) > 0.3) {
        mRecalc = true;
        mLastLineWidth = width;
    }
}

void Polygon::setPropertyPolygon(const PropertyPolygon& polygon)
{
    finishLoad();
    Object::setPropertyPolygon(polygon);
    mRecalc = true;
}

void Polygon::saveRuntimeActions()
{
    finishLoad();
    // A snapshot of the points and line width that restoreRuntimeActions puts back.
    mPropertyPolygon.pointsSaved = mPropertyPolygon.points;
    mPropertyLine.setLineWidthSaved(mPropertyLine.lineWidth());
}

void Polygon::restoreRuntimeActions()
{
    finishLoad();
    mPropertyPolygon.points = mPropertyPolygon.pointsSaved;
    mRecalc = true;
    // Set directly, bypassing the threshold in setPropertyLine; the rebuild marked above picks it
    // up.
    mPropertyLine.setLineWidth(mPropertyLine.lineWidthSaved());
}

} // namespace Quarn2D
