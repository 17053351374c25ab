// SPDX-License-Identifier: GPL-3.0-or-later
// The ellipse's fill strip, ring, line strip, edit nodes, texture
// coordinates, box and run-time hit test.
#include "Ellipse.h"

#include "Foundation/MathGeometry.h"
#include "ShapeGeometry.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Quarn2D {

namespace {

constexpr unsigned kSteps = 100;
constexpr double kRadiansPerDegree = 0.017453292;

glmx::vertex3 pointAt(double x, double y)
{
    glmx::vertex3 v;
    v.vertex = glm::vec3(static_cast<float>(x), static_cast<float>(y), 0.0f);
    return v;
}

// The angles of a sweep from a1 clockwise to a2 in n steps; through the top
// when a1 > a2, of zero length when they are equal.
struct Sweep
{
    Sweep(double a1, double a2, unsigned n)
        : start(a1)
    {
        if (a1 > a2)
            a2 += 360.0;
        step = n > 0 ? (a2 - a1) / n : 0.0;
    }
    double radians(unsigned i) const { return (start + i * step) * kRadiansPerDegree; }

    double start;
    double step = 0.0;
};

} // namespace

void Ellipse::calcVertexList(double w, double h, double wi, double hi, double a1, double a2,
                             unsigned n, std::vector<glmx::vertex3>& list)
{
    const Sweep sweep(a1, a2, n);
    list.reserve(list.size() + 2 * (static_cast<size_t>(n) + 1));
    for (unsigned i = 0; i <= n; ++i) {
        const double t = sweep.radians(i);
        const double s = std::sin(t), c = std::cos(t);
        list.push_back(pointAt(wi / 2.0 * s, hi / 2.0 * c));
        list.push_back(pointAt(w / 2.0 * s, h / 2.0 * c));
    }
}

void Ellipse::calcSelectionVertexList(unsigned n, std::vector<glmx::vertex3>& list) const
{
    const double w = mPropertyEllipse.width;
    const double h = mPropertyEllipse.height;
    list.reserve(list.size() + n + 1);
    list.push_back(pointAt(0.0, h / 2.0));
    for (unsigned i = 1; i <= n; ++i) {
        const double t = i * 6.28318512 / n;
        list.push_back(pointAt(w / 2.0 * std::sin(t), h / 2.0 * std::cos(t)));
    }
}

void Ellipse::calcLineTriangleStrip(unsigned n, double a1, double a2,
                                    std::vector<glmx::vertex3>& list) const
{
    const PropertyEllipse& e = mPropertyEllipse;
    const double lw = mPropertyLine.lineWidth();
    // A line wider than the radius reaches the centre, not across it.
    const double wi = std::max(e.width - 2.0 * lw, 0.0);
    const double hi = std::max(e.height - 2.0 * lw, 0.0);
    const Sweep sweep(a1, a2, n);
    list.reserve(list.size() + 2 * (static_cast<size_t>(n) + 1));
    float length = 0.0f;
    glm::vec3 previous(0.0f);
    for (unsigned i = 0; i <= n; ++i) {
        const double t = sweep.radians(i);
        const double s = std::sin(t), c = std::cos(t);
        glmx::vertex3 inner = pointAt(wi / 2.0 * s, hi / 2.0 * c);
        glmx::vertex3 outer = pointAt(e.width / 2.0 * s, e.height / 2.0 * c);
        // The stipple runs along the inner edge.
        if (i > 0)
            length += glm::distance(previous, inner.vertex);
        previous = inner.vertex;
        inner.position = outer.position = length;
        list.push_back(inner);
        list.push_back(outer);
    }
}

void Ellipse::calcLineVertexList(unsigned n, double a1, double a2,
                                 std::vector<glmx::vertex3>& list) const
{
    const PropertyEllipse& e = mPropertyEllipse;
    const double lw = mPropertyLine.lineWidth();
    const double wi = std::max(e.width - 2.0 * lw, 0.0);
    const double hi = std::max(e.height - 2.0 * lw, 0.0);
    const Sweep sweep(a1, a2, n);
    for (unsigned i = 0; i <= n; ++i) {
        const double t = sweep.radians(i);
        list.push_back(pointAt(wi / 2.0 * std::sin(t), hi / 2.0 * std::cos(t)));
    }
}

void Ellipse::calcVertexList()
{
    mRecalc = false;
    mLoadPending = false;
    mTriangleStrip.clear();
    mSelectionVertexList.clear();
    mOuterVertexList.clear();
    mLineVertexList.clear();
    mOutlineTriangleStrip.clear();

    const PropertyEllipse& e = mPropertyEllipse;
    const bool line = mPropertyLine.lineType() != PropertyLine::LineNone;
    double w = e.width, h = e.height;
    if (line) {
        // The fill ends where the line begins; a line wider than the radius
        // leaves no fill rather than a mirrored one.
        const double lw = mPropertyLine.lineWidth();
        w = std::max(e.width - 2.0 * lw, 0.0);
        h = std::max(e.height - 2.0 * lw, 0.0);
    }
    calcVertexList(w, h, e.widthInner, e.heightInner, e.a1, e.a2, kSteps, mTriangleStrip);
    calcSelectionVertexList(kSteps, mSelectionVertexList);
    // A mask needs its outline whether or not a line is drawn.
    mOuterVertexList = mSelectionVertexList;
    if (line)
        calcLineTriangleStrip(kSteps, e.a1, e.a2, mOutlineTriangleStrip);

    calcEditNodes();
    calcOutline();
    calcUv();
}

std::vector<glmx::vertex3> Ellipse::selectionVertexList()
{
    rebuildIfDue();
    return mSelectionVertexList;
}

void Ellipse::rebuildIfDue()
{
    if (mRecalc)
        calcVertexList();
}

std::vector<glmx::vertex3> Ellipse::outerVertexList()
{
    if (mRecalc)
        calcVertexList();
    return mOuterVertexList;
}

std::vector<glmx::vertex3> Ellipse::outlineTriangleStrip()
{
    return outlineTriangleStripRef();
}

std::vector<glmx::vertex3> Ellipse::triangleStrip()
{
    return triangleStripRef();
}

const std::vector<glmx::vertex3>& Ellipse::outlineTriangleStripRef()
{
    if (mRecalc)
        calcVertexList();
    return mOutlineTriangleStrip;
}

const std::vector<glmx::vertex3>& Ellipse::triangleStripRef()
{
    if (mRecalc)
        calcVertexList();
    return mTriangleStrip;
}

void Ellipse::calcEditNodes()
{
    finishLoad();
    const PropertyEllipse& e = mPropertyEllipse;
    const double t1 = e.a1 * kRadiansPerDegree;
    const double t2 = e.a2 * kRadiansPerDegree;
    const double at[4][2] = {{e.width / 2.0 * std::sin(t1), e.height / 2.0 * std::cos(t1)},
                             {e.width / 2.0 * std::sin(t2), e.height / 2.0 * std::cos(t2)},
                             {0.0, e.heightInner / 2.0},
                             {e.widthInner / 2.0, 0.0}};
    mEditNodes.clear();
    for (int i = 0; i < 4; ++i) {
        EditNode n;
        n.id = i + 1;
        n.type = 0;
        n.position = glm::vec4(static_cast<float>(at[i][0]), static_cast<float>(at[i][1]), 0.0f, 1.0f);
        mEditNodes.push_back(n);
    }
}

void Ellipse::calcUv()
{
    finishLoad();
    // The object's box, not the ellipse's own size: it includes the matrix.
    ShapeGeometry::calcUv(mTriangleStrip, mPropertyObject.width, mPropertyObject.height);
}

void Ellipse::calcOutline()
{
    finishLoad();
    double cx = 0.0, cy = 0.0;
    calcOutline(cx, cy, false);
}

void Ellipse::calcOutline(double& cx, double& cy, bool rebuild)
{
    finishLoad();
    if (rebuild) {
        mSelectionVertexList.clear();
        calcSelectionVertexList(kSteps, mSelectionVertexList);
    }
    ShapeGeometry::contourBox(mSelectionVertexList, mPropertyObject.matrix, calcTransformation(),
                              mPropertyObject.width, mPropertyObject.height, cx, cy);
}

bool Ellipse::pickRun(double x, double y, double& fractionX, double& fractionY, double& angle)
{
    finishLoad();
    // The ring is convex round the centre, so a fan of triangles from the
    // centre covers it exactly. An even-odd count would be thrown off by the
    // top point, which lies on the upward ray of every point below it: the
    // centre would miss and points straight below the ellipse would hit.
    const glm::vec2 at(static_cast<float>(x), static_cast<float>(y));
    const glm::vec2 centre(0.0f);
    const std::vector<glmx::vertex3>& ring = mSelectionVertexList;
    bool hit = false;
    for (size_t i = 0; i < ring.size() && !hit; ++i)
        hit = Math::pointInTriangle(centre, glm::vec2(ring[i].vertex),
                                    glm::vec2(ring[(i + 1) % ring.size()].vertex), at);
    // Only the fractions and the angle: the contour was tested above.
    ShapeGeometry::boxFractions(width(), height(), x, y, fractionX, fractionY, angle);
    return hit;
}

} // namespace Quarn2D
