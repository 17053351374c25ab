// SPDX-License-Identifier: GPL-3.0-or-later
// The rectangle's rim, line pieces, texture coordinates, box and contour test.
#include "Rectangle.h"

#include "Foundation/Glmx.h"
#include "ShapeGeometry.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Quarn2D {

namespace {

// A rim vertex carries only its position in the z = 0 plane; every other field stays as a
// default-constructed vertex3 has it.
glmx::vertex3 rimPoint(double x, double y)
{
    glmx::vertex3 v;
    v.vertex = glm::vec3(static_cast<float>(x), static_cast<float>(y), 0.0f);
    return v;
}

// Besides the point, an outline vertex stores in position the rim length run up to it, narrowed to
// float.
glmx::vertex3 linePoint(glm::vec2 p, float position)
{
    glmx::vertex3 v;
    v.vertex = glm::vec3(p, 0.0f);
    v.position = position;
    return v;
}

glm::vec2 xy(const glmx::vertex3& v)
{
    return glm::vec2(v.vertex.x, v.vertex.y);
}

} // namespace

// Appends, never clears, a closed rim centred on (0, 0) in top-left, top-right, bottom-right,
// bottom-left order with y up. Radii under 0.001 or n < 1 give the five-point box. Otherwise each
// side's two ends are followed by the n - 1 inner points of the next corner's elliptic arc, and
// then the first point again: 4n + 5 points, so 85 for n = 20.
void Rectangle::calcVertexList(double w, double h, double rx, double ry, int n,
                               std::vector<glmx::vertex3>& list)
{
    const double hw = w / 2.0;
    const double hh = h / 2.0;
    if (rx < 0.001 || ry < 0.001 || n < 1) {
        list.push_back(rimPoint(-hw, hh));
        list.push_back(rimPoint(hw, hh));
        list.push_back(rimPoint(hw, -hh));
        list.push_back(rimPoint(-hw, -hh));
        list.push_back(rimPoint(-hw, hh));
        return;
    }

    list.reserve(list.size() + 4 * static_cast<size_t>(n) + 5);
    // The list may already hold points, so the closing copy is taken from this call's first point,
    // not from index 0.
    const size_t first = list.size();
    // Arc step in radians: 90 degrees split into n parts, so 4.5 degrees for n = 20.
    const double step = 90.0 / n * 0.017453292;
    list.push_back(rimPoint(rx - hw, hh));
    list.push_back(rimPoint(hw - rx, hh));
    // Top-right corner, centred on (hw - rx, hh - ry), with the angle running from +y towards +x.
    // Here i = 0 would repeat the top side's end and i = n the right side's start, so the loop
    // runs from 1 to n - 1; the other three corners follow the same rule.
    for (int i = 1; i < n; ++i)
        list.push_back(rimPoint(hw - rx + rx * std::sin(i * step), hh - ry + ry * std::cos(i * step)));
    list.push_back(rimPoint(hw, hh - ry));
    list.push_back(rimPoint(hw, ry - hh));
    for (int i = 1; i < n; ++i)
        list.push_back(rimPoint(hw - rx + rx * std::cos(i * step), ry - hh - ry * std::sin(i * step)));
    list.push_back(rimPoint(hw - rx, -hh));
    list.push_back(rimPoint(rx - hw, -hh));
    for (int i = 1; i < n; ++i)
        list.push_back(rimPoint(rx - hw - rx * std::sin(i * step), ry - hh - ry * std::cos(i * step)));
    list.push_back(rimPoint(-hw, ry - hh));
    list.push_back(rimPoint(-hw, hh - ry));
    for (int i = 1; i < n; ++i)
        list.push_back(rimPoint(rx - hw - rx * std::cos(i * step), hh - ry + ry * std::sin(i * step)));
    // Repeating the first point closes the ring; the line loop below relies on the last point
    // equalling the first.
    const glmx::vertex3 start = list[first];
    list.push_back(start);
}

void Rectangle::calcVertexList()
{
    // All three derived lists are cleared because the rebuild only appends to them.
    mRecalc = false;
    mLoadPending = false;
    mSelectionVertexList.clear();
    mInnerVertexList.clear();
    mOutlineTriangles.clear();

    const PropertyRectangle& r = mPropertyRectangle;
    const double lw = mPropertyLine.lineWidth();
    const bool line = mPropertyLine.lineType() != PropertyLine::LineNone;
    // Inset by one line width on each side, unless the line would not fit.
    const double d = (r.width < 2.0 * lw || r.height < 2.0 * lw) ? 0.0 : 2.0 * lw;

    double w = r.width, h = r.height, rx = r.radiusX, ry = r.radiusY;
    // Example: a 100 x 60 record with radii 10 x 12 and lineWidth 5 gives d = 10 and an inner rim
    // of 90 x 50. The radii shrink in proportion to 9 x 10, so the corners keep their shape.
    if (line) {
        // A width of exactly 2 * lw leaves 0 after the inset; the floor keeps a 0.01 rim instead.
        w = std::max(r.width - d, 0.01);
        h = std::max(r.height - d, 0.01);
        // A zero-size record (right after a create press) has nothing to shrink.
        rx = r.width != 0.0 ? r.radiusX * w / r.width : 0.0;
        ry = r.height != 0.0 ? r.radiusY * h / r.height : 0.0;
    }
    // Twenty arc steps per rounded corner.
    calcVertexList(w, h, rx, ry, 20, mInnerVertexList);

    if (line) {
        const size_t m = mInnerVertexList.size();
        mOutlineTriangles.reserve(m * 30);
        mSelectionVertexList.reserve(m * 10);
        float length = 0.0f;
        // Accumulates rim length, and each rim vertex gets in position the length up to it: a
        // sharp 90 x 50 rim gives 0, 90, 140, 230, 280. Each piece adds a band and a join except
        // the last, zero-length one from the closing point back to the first.
        for (size_t i = 0; i < m; ++i) {
            glmx::vertex3& p = mInnerVertexList[i];
            const glmx::vertex3& next = mInnerVertexList[(i + 1) % m];
            const float piece = glm::distance(p.vertex, next.vertex);
            // The last piece ends at the closing point and bends towards the
            // second rim point, so the closing corner gets a join too.
            if (i + 2 < m)
                addSegment(xy(p), xy(next), xy(mInnerVertexList[i + 2]), length, length + piece);
            else if (i + 2 == m)
                addSegment(xy(p), xy(next), xy(mInnerVertexList[1]), length, length + piece);
            p.position = length;
            length += piece;
        }
    } else {
        // Without a line, the rim itself is the contour used for the box and the hit test.
        mSelectionVertexList = mInnerVertexList;
    }

    // Order matters: calcOutline reads the contour built above, and calcUv reads the rim.
    calcEditNodes();
    calcOutline();
    calcUv();
}

// Adds the band of the piece p1 to p2 as two triangles between the piece and its copy shifted by
// lineWidth along glmx::unitNormal, then adds the join at p2 towards the next piece p2 to p3. The
// band's start carries length1 and its end length2.
void Rectangle::addSegment(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, double length1, double length2)
{
    const float lw = static_cast<float>(mPropertyLine.lineWidth());
    const glm::vec2 o1 = lw * glmx::unitNormal(p1, p2);
    const glm::vec2 o2 = lw * glmx::unitNormal(p2, p3);
    const float l1 = static_cast<float>(length1);
    const float l2 = static_cast<float>(length2);

    mOutlineTriangles.push_back(linePoint(p1, l1));
    mOutlineTriangles.push_back(linePoint(p1 + o1, l1));
    mOutlineTriangles.push_back(linePoint(p2, l2));
    mOutlineTriangles.push_back(linePoint(p1 + o1, l1));
    mOutlineTriangles.push_back(linePoint(p2, l2));
    mOutlineTriangles.push_back(linePoint(p2 + o1, l2));

    addJoin(p1, p2, p3, o1, o2, l1, l2);
}

// Fills the gap at p2 between this piece's shifted end p2 + o1 and the next piece's shifted start
// p2 + o2. It is also the only place that feeds the contour, which therefore follows the shifted
// side of the line rather than the rim.
void Rectangle::addJoin(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, glm::vec2 o1, glm::vec2 o2,
                        float l1, float l2)
{
    std::vector<glmx::vertex3>& tri = mOutlineTriangles;
    std::vector<glmx::vertex3>& contour = mSelectionVertexList;
    const float lw = static_cast<float>(mPropertyLine.lineWidth());

    // Rounded corners already turn in small steps; only sharp ones take the style.
    int style = mPropertyLine.jointStyle();
    // The test uses the record's radii, not the inset ones; it then turns every join of a rounded
    // rim into a bevel, those where an arc meets a side included.
    if (mPropertyRectangle.radiusX > 1.0 && mPropertyRectangle.radiusY > 1.0)
        style = PropertyLine::JointBevel;

    glm::vec2 miter;
    if (style == PropertyLine::JointMiter) {
        bool ok = false;
        // The miter point is the crossing of the two shifted edges, each taken as the line through
        // its two points.
        miter = glmx::crossLine({p1 + o1, p2 + o1}, {p2 + o2, p3 + o2}, ok);
        // Nearly parallel edges have no usable crossing; (0, 0) would spike
        // the outline to the centre.
        if (!ok)
            style = PropertyLine::JointBevel;
    }

    switch (style) {
    // One triangle across the notch; the contour receives only the shifted piece.
    case PropertyLine::JointBevel:
        tri.push_back(linePoint(p2, l2));
        tri.push_back(linePoint(p2 + o1, l2));
        tri.push_back(linePoint(p2 + o2, l2));
        contour.push_back(linePoint(p1 + o1, l1));
        contour.push_back(linePoint(p2 + o1, l2));
        break;
    case PropertyLine::JointMiter:
        // Two triangles from p2 through the miter point fill the corner out to the crossing, and
        // the miter point also extends the contour.
        tri.push_back(linePoint(p2, l2));
        tri.push_back(linePoint(p2 + o1, l2));
        tri.push_back(linePoint(miter, l2));
        tri.push_back(linePoint(p2, l2));
        tri.push_back(linePoint(miter, l2));
        tri.push_back(linePoint(p2 + o2, l2));
        contour.push_back(linePoint(p1 + o1, l1));
        contour.push_back(linePoint(p2 + o1, l2));
        contour.push_back(linePoint(miter, l2));
        break;
    case PropertyLine::JointRound: {
        // Angles of the two offsets in degrees, clockwise from +y. When a1 exceeds a2, a2 is
        // raised by 360 so the sweep runs upward: a1 = 350 and a2 = 10 become a sweep from 350 to
        // 370.
        const float a1 = std::atan2(o1.x, o1.y) * 57.29578f;
        float a2 = std::atan2(o2.x, o2.y) * 57.29578f;
        if (a1 > a2)
            a2 += 360.0f;
        // Ten fan triangles of step degrees each, 2 degrees in that example; the contour takes the
        // fan's rim points for k = 1 to 8.
        const float step = std::fabs(a1 - a2) * 0.1f;
        contour.push_back(linePoint(p1 + o1, l1));
        contour.push_back(linePoint(p2 + o1, l2));
        for (int k = 0; k < 10; ++k) {
            const glm::vec2 rk = p2 + glmx::rotate2(glm::vec2(0.0f, lw), a1 + k * step);
            const glm::vec2 rk1 = p2 + glmx::rotate2(glm::vec2(0.0f, lw), a1 + (k + 1) * step);
            tri.push_back(linePoint(p2, l2));
            tri.push_back(linePoint(rk, l2));
            tri.push_back(linePoint(rk1, l2));
            if (k >= 1 && k <= 8)
                contour.push_back(linePoint(rk, l2));
        }
        break;
    }
    default:
        break;
    }
}

// Two edit nodes at the ends of the top-right arc, taken from the record rather than the inset
// rim. A 100 x 60 record with radii 10 x 12 puts id 1 at (40, 30) and id 2 at (50, 18).
void Rectangle::calcEditNodes()
{
    finishLoad();
    const PropertyRectangle& r = mPropertyRectangle;
    mEditNodes.clear();
    const glm::vec2 at[2] = {
        {static_cast<float>(r.width / 2.0 - r.radiusX), static_cast<float>(r.height / 2.0)},
        {static_cast<float>(r.width / 2.0), static_cast<float>(r.height / 2.0 - r.radiusY)}};
    for (int i = 0; i < 2; ++i) {
        EditNode n;
        n.id = i + 1;
        n.type = 0;
        n.position = glm::vec4(at[i], 0.0f, 1.0f);
        mEditNodes.push_back(n);
    }
}

void Rectangle::calcUv()
{
    finishLoad();
    // uv spans the record's full size while the rim may be inset: 100 wide with lineWidth 5 puts
    // the rim's x in [-45, 45], so u runs from 0.05 to 0.95.
    ShapeGeometry::calcUv(mInnerVertexList, mPropertyRectangle.width, mPropertyRectangle.height);
}

// Refreshes the object's box from the current contour without rebuilding it, and throws the centre
// away.
void Rectangle::calcOutline()
{
    finishLoad();
    double cx = 0.0, cy = 0.0;
    calcOutline(cx, cy, false);
}

// With rebuild set, every list is recomputed first. The box of the contour, under matrix and
// transformation, then goes into the object record's width and height, and its centre into cx and
// cy.
void Rectangle::calcOutline(double& cx, double& cy, bool rebuild)
{
    finishLoad();
    if (rebuild)
        calcVertexList();
    ShapeGeometry::contourBox(mSelectionVertexList, mPropertyObject.matrix, calcTransformation(),
                              mPropertyObject.width, mPropertyObject.height, cx, cy);
}

// Hit test of (x, y) against the contour, which is the shifted line when there is one, in the
// rim's own untransformed coordinates; the fractions and angle are written even on a miss.
bool Rectangle::pickRun(double x, double y, double& fractionX, double& fractionY, double& angle)
{
    finishLoad();
    return ShapeGeometry::pickContour(mSelectionVertexList, width(), height(), x, y, fractionX,
                                      fractionY, angle);
}

} // namespace Quarn2D
