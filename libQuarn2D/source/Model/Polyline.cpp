// SPDX-License-Identifier: GPL-3.0-or-later
#include "Polyline.h"

#include "Foundation/Glmx.h"

#include <algorithm>
#include <cmath>

namespace Quarn2D {

using glmx::Line2;
using glmx::vertex3;

namespace {

// Degrees per radian and radians per degree, for atan2 and cos.
constexpr float kDegrees = 57.29578f;
constexpr float kRadians = 0.017453292f;

// Builds a vertex in the z = 0 plane that carries its distance along the line.
vertex3 at(glm::vec2 p, float position)
{
    vertex3 v;
    v.vertex = glm::vec3(p.x, p.y, 0.0f);
    v.position = position;
    return v;
}

float distance(glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Angle of a direction, clockwise from +y as rotate2 counts it.
float angleOf(glm::vec2 v)
{
    // Swapping the atan2 arguments measures from +y: (0,1) gives 0 and (1,0) gives 90.
    return std::atan2(v.x, v.y) * kDegrees;
}

// The corner where segment l0 meets segment l1 at half width h.
struct Corner
{
    // The ok flag is what crossLine reports for the two offset lines; without it the caller keeps
    // plain square ends.
    bool ok = false;
    // +1 for a left turn (the normal side is inner), -1 otherwise.
    float s = 1.0f;
    glm::vec2 n0{0.0f, 0.0f};
    glm::vec2 n1{0.0f, 0.0f};
    // X: where the inner offset lines cross.
    glm::vec2 inner{0.0f, 0.0f};
};

Corner innerCorner(const Line2& l0, const Line2& l1, float h)
{
    Corner c;
    c.n0 = glmx::unitNormal(l0.p1, l0.p2);
    c.n1 = glmx::unitNormal(l1.p1, l1.p2);
    const glm::vec2 d0 = l0.p2 - l0.p1;
    const glm::vec2 d1 = l1.p2 - l1.p1;
    // The 2D cross product gives the turn: d0 (1,0) then d1 (0,1) gives +1, a left turn, so s =
    // +1.
    const float turn = d0.x * d1.y - d0.y * d1.x;
    c.s = turn >= 0.0f ? 1.0f : -1.0f;
    const glm::vec2 o0 = c.s * h * c.n0;
    const glm::vec2 o1 = c.s * h * c.n1;
    // Both segments are shifted by half the width towards the inner side, and their crossing is
    // the inner corner.
    c.inner = glmx::crossLine({l0.p1 + o0, l0.p2 + o0}, {l1.p1 + o1, l1.p2 + o1}, c.ok);
    return c;
}

} // namespace

void Polyline::createTrianglesFromLine(std::vector<glm::vec2> points)
{
    filterVertices(points);
    // clear() keeps the storage for the next build of a similar line.
    mTriangles.clear();
    mOutline.clear();
    // The stipple distance restarts at 0 on every build.
    mLinePos = 0.0f;
    const size_t n = points.size();
    if (n < 2)
        return;
    // A body and a joint of about three pieces per point, plus two round caps:
    // one allocation for a typical outline instead of a run of regrowths.
    mTriangles.reserve(3 * (5 * n + 36));
    mOutline.reserve(2 * (5 * n + 36));

    if (n == 2) {
        Line2 cur{points[0], points[1]};
        // A single segment has no neighbours, so it gets no joints, only its two caps.
        calcSegment(nullptr, &cur, nullptr);
        calcCaps(std::move(points));
        return;
    }

    for (size_t i = 0; i + 1 < n; ++i) {
        Line2 cur{points[i], points[i + 1]};
        Line2 prev;
        Line2 next;
        bool hasPrev = true;
        bool hasNext = true;
        if (i > 0)
            prev = {points[i - 1], points[i]};
        else if (mClosed)
            prev = {points[n - 1], points[0]};
        else
            hasPrev = false;
        if (i + 2 < n)
            next = {points[i + 1], points[i + 2]};
        else if (mClosed)
            next = {points[n - 1], points[0]};
        else
            hasNext = false;
        calcSegment(hasPrev ? &prev : nullptr, &cur, hasNext ? &next : nullptr);
    }
    if (mClosed) {
        Line2 prev{points[n - 2], points[n - 1]};
        Line2 cur{points[n - 1], points[0]};
        Line2 next{points[0], points[1]};
        // The closing segment is built last, between the last open segment and the first segment.
        calcSegment(&prev, &cur, &next);
    }
    // Caps are skipped for closed lines of three or more points.
    calcCaps(std::move(points));
}

void Polyline::filterVertices(std::vector<glm::vec2>& points)
{
    if (points.empty())
        return;
    // Each point is measured against its neighbour in the input, kept or not.
    size_t kept = 1;
    glm::vec2 before = points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 p = points[i];
        // Points within 1e-6 of their predecessor are dropped: (0,0), (0,0), (5,0) becomes (0,0),
        // (5,0).
        if (distance(p, before) > 1e-6f)
            points[kept++] = p;
        before = p;
    }
    points.resize(kept);
    // A closed line's end point that repeats its start is dropped, because the closing segment is
    // built separately.
    if (mClosed && distance(points.back(), points.front()) < 1e-6f)
        points.pop_back();
}

void Polyline::calcSegment(Line2* prev, Line2* cur, Line2* next)
{
    if (!cur)
        return;
    const glm::vec2 a = cur->p1;
    const glm::vec2 p = cur->p2;
    // A segment without length has no normal and draws nothing.
    if (a == p)
        return;
    const float h = mWidth * 0.5f;
    const glm::vec2 n = glmx::unitNormal(a, p);

    glm::vec2 startPlus = a + h * n;
    glm::vec2 startMinus = a - h * n;
    if (prev) {
        const Corner c = innerCorner(*prev, *cur, h);
        if (c.ok) {
            // The corner's end on the far side lies a full width across from the inner crossing.
            const glm::vec2 across = c.inner - 2.0f * c.s * h * n;
            startPlus = c.s > 0.0f ? c.inner : across;
            startMinus = c.s > 0.0f ? across : c.inner;
        }
    }

    glm::vec2 endPlus = p + h * n;
    glm::vec2 endMinus = p - h * n;
    Corner joint;
    if (next) {
        joint = innerCorner(*cur, *next, h);
        if (joint.ok) {
            const glm::vec2 y0 = joint.inner - 2.0f * joint.s * h * n;
            endPlus = joint.s > 0.0f ? joint.inner : y0;
            endMinus = joint.s > 0.0f ? y0 : joint.inner;
        }
    }

    const float startPos = mLinePos;
    // A body folded back by a very sharp turn still counts its length positively.
    const float l = mLinePos + distance(endPlus, startPlus);
    mLinePos = l;

    // Only the end of a segment builds a joint, so each corner is filled once, by the segment
    // before it.
    if (joint.ok) {
        const float s = joint.s;
        const glm::vec2 x = joint.inner;
        const glm::vec2 nNext = joint.n1;
        // y0 and y1 are the outer corners across from the inner point x on this and the next
        // segment; b0 and b1 are the outer offsets at the shared end point p.
        const glm::vec2 y0 = x - 2.0f * s * h * n;
        const glm::vec2 y1 = x - 2.0f * s * h * nNext;
        const glm::vec2 b0 = p - s * h * n;
        const glm::vec2 b1 = p - s * h * nNext;
        const float bevelPos = l + distance(y0, b0);

        bool miterOk = false;
        glm::vec2 m(0.0f, 0.0f);
        if (mJointStyle == PropertyLine::JointMiter) {
            const glm::vec2 o0 = -s * h * n;
            const glm::vec2 o1 = -s * h * nNext;
            m = glmx::crossLine({a + o0, p + o0}, {next->p1 + o1, next->p2 + o1}, miterOk);
            // The miter is only kept while its tip stays within kMiterLimit widths of the inner
            // point; at width 2 that is 60 units.
            miterOk = miterOk && distance(x, m) <= kMiterLimit * mWidth;
        }

        if (mJointStyle == PropertyLine::JointMiter && miterOk) {
            const float miterPos = l + distance(x, m);
            addTriangle(at(x, l), at(y0, l), at(m, miterPos));
            addTriangle(at(x, l), at(m, miterPos), at(y1, l));
            addOutLine(at(y0, l), at(m, miterPos));
            addOutLine(at(m, miterPos), at(y1, l));
        } else if (mJointStyle == PropertyLine::JointMiter || mJointStyle == PropertyLine::JointBevel) {
            // A bevel, or a miter past its limit, fans three triangles from the inner point over
            // y0, b0, b1 and y1.
            addTriangle(at(x, l), at(y0, l), at(b0, bevelPos));
            addTriangle(at(x, l), at(b0, bevelPos), at(b1, bevelPos));
            addTriangle(at(x, l), at(b1, bevelPos), at(y1, l));
            addOutLine(at(y0, l), at(b0, bevelPos));
            addOutLine(at(b0, bevelPos), at(b1, bevelPos));
            addOutLine(at(b1, bevelPos), at(y1, l));
        } else if (mJointStyle == PropertyLine::JointRound) {
            // The arc runs over the outer side, from one outer offset to the other.
            const glm::vec2 from = s > 0.0f ? -nNext : n;
            const glm::vec2 to = s > 0.0f ? -n : nNext;
            const float aStart = angleOf(from);
            float aEnd = angleOf(to);
            if (aEnd < aStart)
                aEnd += 360.0f;
            const float span = std::fabs(aEnd - aStart);
            // The arc is cut into pieces of about 10 degrees: a 90 degree turn gives 9 steps, and
            // any turn gets at least one.
            const int steps = std::max(1, static_cast<int>(std::trunc(span * 0.1)));
            const float step = span / static_cast<float>(steps);
            glm::vec2 rim = p + glmx::rotate2(glm::vec2(0.0f, h), aStart);
            for (int k = 0; k < steps; ++k) {
                const glm::vec2 rimNext = p + glmx::rotate2(glm::vec2(0.0f, h), aStart + static_cast<float>(k + 1) * step);
                addTriangle(at(x, l), at(rim, bevelPos), at(rimNext, bevelPos));
                addOutLine(at(rim, 0.0f), at(rimNext, 0.0f));
                rim = rimNext;
            }
            addTriangle(at(x, l), at(y0, l), at(b0, bevelPos));
            addTriangle(at(x, l), at(b1, bevelPos), at(y1, l));
            addOutLine(at(y0, l), at(b0, bevelPos));
            addOutLine(at(b1, bevelPos), at(y1, l));
        }
    }

    // The segment body is two triangles over its four corners, with outline edges along both long
    // sides.
    addTriangle(at(startPlus, startPos), at(startMinus, startPos), at(endMinus, l));
    addTriangle(at(startPlus, startPos), at(endMinus, l), at(endPlus, l));
    addOutLine(at(startPlus, startPos), at(endPlus, l));
    addOutLine(at(startMinus, startPos), at(endMinus, l));
}

void Polyline::calcCaps(std::vector<glm::vec2> points)
{
    const size_t n = points.size();
    if (n < 2 || (mClosed && n > 2))
        return;
    // The start cap is built on the reversed first segment, so b is the end point and the
    // direction points outward.
    calcCap({points[1], points[0]}, 0.0f);
    calcCap({points[n - 2], points[n - 1]}, mLinePos);
}

void Polyline::calcCap(Line2 l, float pos)
{
    const glm::vec2 a = l.p1;
    const glm::vec2 b = l.p2;
    const float h = mWidth * 0.5f;
    const glm::vec2 d = b - a;
    const glm::vec2 n = glmx::unitNormal(a, b);

    switch (mCapStyle) {
    case PropertyLine::CapButt:
        // A butt cap only draws an outline edge across the end.
        addOutLine(at(b + h * n, pos), at(b - h * n, pos));
        break;
    case PropertyLine::CapSquare: {
        const float length = distance(b, a);
        // Without a direction the cap stays at the end point.
        const glm::vec2 unit = length > 0.0f ? d / length : d;
        const glm::vec2 e = b + h * unit;
        // The square cap reaches half a width past the end, and its far edge's distance grows by
        // the same amount.
        const float outerPos = static_cast<float>(pos + 0.5 * static_cast<double>(mWidth));
        addTriangle(at(b + h * n, pos), at(b - h * n, pos), at(e + h * n, outerPos));
        addTriangle(at(b - h * n, pos), at(e + h * n, outerPos), at(e - h * n, outerPos));
        addOutLine(at(b - h * n, pos), at(e - h * n, outerPos));
        addOutLine(at(e + h * n, outerPos), at(e - h * n, outerPos));
        addOutLine(at(b + h * n, pos), at(e + h * n, outerPos));
        break;
    }
    case PropertyLine::CapRound: {
        const float phi = angleOf(d);
        const glm::vec2 radius(0.0f, h);
        // Eighteen 10 degree wedges sweep the half circle that faces along the line's direction.
        for (int angle = -90; angle < 90; angle += 10) {
            const float a0 = static_cast<float>(angle);
            const float a1 = static_cast<float>(angle + 10);
            // The rim carries the offset along the line, without the end's position.
            const vertex3 r0 = at(b + glmx::rotate2(radius, a0 + phi), h * std::cos(a0 * kRadians));
            const vertex3 r1 = at(b + glmx::rotate2(radius, a1 + phi), h * std::cos(a1 * kRadians));
            addTriangle(at(b, pos), r0, r1);
            addOutLine(r0, r1);
        }
        break;
    }
    // Other cap styles add nothing.
    default:
        break;
    }
}

void Polyline::addTriangle(vertex3 a, vertex3 b, vertex3 c)
{
    // Consumers read the list as consecutive triples.
    mTriangles.push_back(a);
    mTriangles.push_back(b);
    mTriangles.push_back(c);
}

void Polyline::addOutLine(vertex3 a, vertex3 b)
{
    mOutline.push_back(a);
    mOutline.push_back(b);
}

} // namespace Quarn2D
