// SPDX-License-Identifier: GPL-3.0-or-later
#include "Foundation/Glmx.h"
#include "Foundation/MathGeometry.h"
#include "Model/Spline.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Quarn2D;

namespace {

bool finite(glm::vec2 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Builds a polygon node at (x, y, 0). controlIn and controlOut are offsets from the node, as the
// sampled midpoint in CreateSplineSamplesCurvedSegments shows.
PropertyPolygon::Point node(float x, float y, int type = 0, glm::vec2 in = {0, 0}, glm::vec2 out = {0, 0})
{
    PropertyPolygon::Point p;
    p.type = type;
    p.position = glm::vec3(x, y, 0);
    p.controlIn = glm::vec3(in, 0);
    p.controlOut = glm::vec3(out, 0);
    return p;
}

} // namespace

TEST(GeometryTest, Rotate2MeasuresClockwiseFromUp)
{
    // For (0,5) the result is (5 sin d, 5 cos d), which turns clockwise from up.
    const struct
    {
        const char* name;
        glm::vec2 u;
        float deg;
        glm::vec2 expected;
    } cases[] = {
        {"(0,5) by 90 points right", {0, 5}, 90, {5, 0}},
        {"(0,5) by 0 stays", {0, 5}, 0, {0, 5}},
        {"(0,5) by 180 points down", {0, 5}, 180, {0, -5}},
        {"(0,5) by -90 points left", {0, 5}, -90, {-5, 0}},
        // Not a rotation: (1, 0) goes to (cos, sin).
        {"(1,0) by 90", {1, 0}, 90, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec2 r = glmx::rotate2(c.u, c.deg);
        EXPECT_NEAR(r.x, c.expected.x, 1e-5);
        EXPECT_NEAR(r.y, c.expected.y, 1e-5);
    }
}

TEST(GeometryTest, UnitNormalIsLeftHandAndZeroWithoutLength)
{
    // The normal of direction d is (-d.y, d.x) divided by its length. d = (3,4) gives (-0.8, 0.6),
    // and a zero-length direction gives (0,0).
    EXPECT_EQ(glmx::unitNormal({0, 0}, {10, 0}), glm::vec2(0, 1));
    EXPECT_EQ(glmx::unitNormal({0, 0}, {0, -3}), glm::vec2(1, 0));
    const glm::vec2 n = glmx::unitNormal({1, 1}, {4, 5});
    EXPECT_FLOAT_EQ(n.x, -0.8f);
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_EQ(glmx::unitNormal({2, 2}, {2, 2}), glm::vec2(0, 0));
}

TEST(GeometryTest, NormalizeScalesTheFirstTwoColumns)
{
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(3, 4, 7, 0);
    m[1] = glm::vec4(0, 0, 5, 0);
    m[2] = glm::vec4(8, 9, 1, 0);
    double sx = 0;
    double sy = 0;
    // Column 0's x and y are (3,4), of length 5, so they become (0.6,0.8) and sx is 1/5. Column 1
    // has zero length in x and y, so it stays and sy is 1. z values and column 2 are untouched.
    glmx::normalize(m, sx, sy);
    EXPECT_FLOAT_EQ(m[0].x, 0.6f);
    EXPECT_FLOAT_EQ(m[0].y, 0.8f);
    EXPECT_EQ(m[0].z, 7.0f);
    EXPECT_DOUBLE_EQ(sx, 0.2);
    EXPECT_EQ(sy, 1.0);
    EXPECT_EQ(m[1], glm::vec4(0, 0, 5, 0));
    EXPECT_EQ(m[2], glm::vec4(8, 9, 1, 0));
}

TEST(GeometryTest, DistanceToPoint)
{
    // t is the projection of the point onto the segment, 0 at the start and 1 at the end. Outside
    // [0,1] the distance is measured to the nearer end: for (13,4) it is sqrt(3² + 4²) = 5.
    const glmx::Line2 l{{0, 0}, {10, 0}};
    const struct
    {
        const char* name;
        glm::vec2 p;
        double distance;
        float t;
        bool inside;
    } cases[] = {
        {"above the middle", {5, 3}, 3.0, 0.5f, true},
        {"before the start", {-4, 3}, 5.0, -0.4f, false},
        {"beyond the end", {13, 4}, 5.0, 1.3f, false},
        {"on the end point", {10, 0}, 0.0, 1.0f, false},
        {"on the start point", {0, 0}, 0.0, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // inside is true only strictly between the ends, so t of exactly 0 or 1 gives false. Both
        // outputs start away from their expected values to prove they are written.
        bool inside = !c.inside;
        float t = 99;
        EXPECT_NEAR(glmx::distanceToPoint(l, c.p, inside, t), c.distance, 1e-6);
        EXPECT_FLOAT_EQ(t, c.t);
        EXPECT_EQ(inside, c.inside);
    }
    // A point-like segment measures to its point.
    bool inside = true;
    float t = 99;
    // With both ends at (1,1), the distance to (4,5) is 5, t is 0 and inside is false.
    EXPECT_DOUBLE_EQ(glmx::distanceToPoint({{1, 1}, {1, 1}}, {4, 5}, inside, t), 5.0);
    EXPECT_EQ(t, 0.0f);
    EXPECT_FALSE(inside);
}

TEST(GeometryTest, CrossLineIntersectsInfiniteLines)
{
    bool ok = false;
    // Far outside both segments.
    glm::vec2 p = glmx::crossLine({{0, 0}, {1, 0}}, {{5, 3}, {5, 4}}, ok);
    // ok reports whether the lines meet, not the segments: (5,0) lies outside both.
    EXPECT_TRUE(ok);
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_FLOAT_EQ(p.y, 0);
    // Vertical first line takes the other parameter formula.
    p = glmx::crossLine({{2, 0}, {2, 1}}, {{0, 5}, {1, 6}}, ok);
    EXPECT_TRUE(ok);
    EXPECT_FLOAT_EQ(p.x, 2);
    // x = 2 meets the line through (0,5) and (1,6), which is y = x + 5, at (2,7).
    EXPECT_FLOAT_EQ(p.y, 7);
    // The threshold applies to the unnormalised cross product.
    p = glmx::crossLine({{0, 0}, {1e-3f, 0}}, {{0, 0}, {0, 1e-4f}}, ok);
    // The cross product here is 1e-3 × 1e-4 = 1e-7, so the lines count as parallel, ok is false
    // and the point is (0,0).
    EXPECT_FALSE(ok);
    EXPECT_EQ(p, glm::vec2(0, 0));
    glmx::crossLine({{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}, ok);
    EXPECT_FALSE(ok);

    // cross tests the segments themselves. Meeting at an end counts, but lines that cross away
    // from the segments and collinear overlapping segments do not.
    EXPECT_TRUE(glmx::cross({{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}));
    EXPECT_TRUE(glmx::cross({{0, 0}, {10, 0}}, {{10, -5}, {10, 5}}));
    EXPECT_FALSE(glmx::cross({{0, 0}, {1, 0}}, {{5, 3}, {5, 4}}));
    EXPECT_FALSE(glmx::cross({{0, 0}, {10, 0}}, {{0, 0}, {5, 0}}));
}

TEST(GeometryTest, CrossLinesTestsBothSegments)
{
    const struct
    {
        const char* name;
        glm::vec2 a1, a2, b1, b2;
        bool result;
        glm::vec2 point;
        double ta, tb;
    } cases[] = {
        {"crossing in the middle", {0, 0}, {10, 0}, {5, -5}, {5, 5}, true, {5, 0}, 0.5, 0.5},
        {"touching at an end", {0, 0}, {10, 0}, {10, -5}, {10, 5}, true, {10, 0}, 1.0, 0.5},
        {"vertical first segment", {0, 0}, {0, 10}, {-5, 4}, {5, 4}, true, {0, 4}, 0.4, 0.5},
        {"beyond the second segment", {0, 0}, {10, 0}, {5, 1}, {5, 5}, false, {5, 0}, 0.5, -0.25},
        {"beyond the first segment", {0, 0}, {10, 0}, {20, -1}, {20, 1}, false, {20, 0}, 2.0, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The outputs start at -1 and -9 so the parallel cases below can show they were not
        // written.
        glm::vec2 point(-1, -1);
        double ta = -9;
        double tb = -9;
        // The point and both parameters are written even when the result is false. The segment
        // (5,1)-(5,5) reaches y = 0 at tb = (0 - 1) / 4 = -0.25, and x = 20 is ta = 2 on the first
        // segment. An end at exactly 1 still counts.
        EXPECT_EQ(Math::crossLines(c.a1, c.a2, c.b1, c.b2, point, ta, tb), c.result);
        EXPECT_FLOAT_EQ(point.x, c.point.x);
        EXPECT_FLOAT_EQ(point.y, c.point.y);
        EXPECT_DOUBLE_EQ(ta, c.ta);
        EXPECT_DOUBLE_EQ(tb, c.tb);
    }

    // Parallel and degenerate segments leave the outputs alone.
    const glm::vec2 parallel[][4] = {
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}},
        {{0, 0}, {0, 10}, {1, 0}, {1, 10}},
        {{3, 3}, {3, 3}, {0, 0}, {10, 10}},
    };
    for (const auto& s : parallel) {
        glm::vec2 point(-1, -1);
        double ta = -9;
        double tb = -9;
        // Parallel lines and a segment of zero length return false.
        EXPECT_FALSE(Math::crossLines(s[0], s[1], s[2], s[3], point, ta, tb));
        EXPECT_EQ(point, glm::vec2(-1, -1));
        EXPECT_EQ(ta, -9.0);
        EXPECT_EQ(tb, -9.0);
    }
}

TEST(GeometryTest, PointInPolygonCountsVertexHitsTwice)
{
    const std::vector<glm::vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<glm::vec2> diamond{{0, -5}, {5, 0}, {0, 5}, {-5, 0}};
    const struct
    {
        const char* name;
        const std::vector<glm::vec2>* ring;
        glm::vec2 p;
        bool inside;
    } cases[] = {
        {"square centre", &square, {5, 5}, true},
        {"right of the square", &square, {15, 5}, false},
        {"below the square", &square, {5, -1}, false},
        // The edge under the point counts, and so does the top edge.
        {"on the bottom edge", &square, {5, 0}, false},
        {"on the top edge", &square, {5, 10}, true},
        {"below the diamond, through two vertices", &diamond, {0, -10}, false},
        {"diamond centre, ray through the top vertex", &diamond, {0, 0}, false},
        {"diamond off the axis", &diamond, {1, 0}, true},
    };
    // Crossings decide by parity, and a vertex on the ray counts twice, so the diamond centre is
    // reported outside. On the square, the bottom edge under (5,0) and the top edge both count,
    // giving an even total there and an odd one at (5,10).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Math::pointInPolygon(*c.ring, c.p), c.inside);
    }
    // An empty ring contains nothing.
    EXPECT_FALSE(Math::pointInPolygon({}, {0, 0}));
}

TEST(GeometryTest, PointInTriangleIncludesEdgesOfEitherWinding)
{
    const glm::vec2 a(0, 0), b(10, 0), c(0, 10);
    const struct
    {
        const char* name;
        glm::vec2 p;
        bool inside;
    } cases[] = {
        {"inside", {2, 2}, true},     {"corner", {0, 0}, true},       {"on the slanted edge", {5, 5}, true},
        {"on the bottom edge", {5, 0}, true}, {"beyond the slanted edge", {5.01f, 5}, false},
        {"below", {5, -0.01f}, false}, {"on the edge's line, past the corner", {-1, 0}, false},
    };
    for (const auto& c0 : cases) {
        SCOPED_TRACE(c0.name);
        // Each case is checked with both windings, and corners and edges count as inside. (-1,0)
        // lies on the bottom edge's line but outside the triangle.
        EXPECT_EQ(Math::pointInTriangle(a, b, c, c0.p), c0.inside);
        EXPECT_EQ(Math::pointInTriangle(a, c, b, c0.p), c0.inside);
    }
    // Corners on one line enclose nothing, not even points of that line.
    EXPECT_FALSE(Math::pointInTriangle({0, 0}, {5, 0}, {10, 0}, {2, 0}));
    EXPECT_FALSE(Math::pointInTriangle({0, 0}, {0, 0}, {0, 0}, {0, 0}));
}

TEST(GeometryTest, BezierPointHitsItsEnds)
{
    const glm::vec2 p0(0, 0), c0(0, 10), c1(10, 10), p3(10, 0);
    EXPECT_EQ(Spline::bezierPoint(p0, c0, c1, p3, 0.0f), p0);
    EXPECT_EQ(Spline::bezierPoint(p0, c0, c1, p3, 1.0f), p3);
    const glm::vec2 mid = Spline::bezierPoint(p0, c0, c1, p3, 0.5f);
    // At t = 0.5 the point is (p0 + 3c0 + 3c1 + p3) / 8: x = (0 + 0 + 30 + 10) / 8 = 5 and y = (0
    // + 30 + 30 + 0) / 8 = 7.5.
    EXPECT_FLOAT_EQ(mid.x, 5.0f);
    EXPECT_FLOAT_EQ(mid.y, 7.5f);
}

TEST(GeometryTest, CreateSplineSamplesCurvedSegments)
{
    // Three stale segments, one with points, show that createSpline resizes and refills the vector
    // with one segment per node pair.
    std::vector<PropertyPolygon::Segment> segments(3);
    segments[0].points.resize(4);

    // Straight: nodes of type 0, or handles too short, give only the ends.
    std::vector<glm::vec2> line = Spline::createSpline({node(0, 0), node(100, 0)}, segments);
    EXPECT_EQ(line, (std::vector<glm::vec2>{{0, 0}, {100, 0}}));
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].points, line);
    EXPECT_FALSE(segments[0].hover);
    EXPECT_FALSE(segments[0].selected);
    // Handle lengths near 0.05 fall under the limit, so these type-2 nodes still give two points.
    line = Spline::createSpline({node(0, 0, 2, {}, {0.05f, 0.05f}), node(100, 0, 2, {-0.05f, 0}, {})}, segments);
    EXPECT_EQ(line.size(), 2u);

    // Curved, 100 units apart: one sample every two units.
    const std::vector<PropertyPolygon::Point> curve{node(0, 0, 2, {}, {30, 40}), node(100, 0, 2, {-30, 40}, {}),
                                                     node(100, 50, 2, {10, 0}, {})};
    line = Spline::createSpline({curve[0], curve[1]}, segments);
    // 100 units give 50 intervals and 51 points. The offsets make the controls (30,40) and
    // (70,40), so sample 25 at t = 0.5 is (400/8, 240/8) = (50, 30).
    ASSERT_EQ(line.size(), 51u);
    EXPECT_EQ(line.front(), glm::vec2(0, 0));
    EXPECT_EQ(line.back(), glm::vec2(100, 0));
    EXPECT_FLOAT_EQ(line[25].x, 50.0f);
    EXPECT_FLOAT_EQ(line[25].y, 30.0f);

    // Three nodes share the middle sample.
    line = Spline::createSpline(curve, segments);
    // The second pair is 50 apart, giving 25 intervals and 26 points. Its first point repeats the
    // end of the first pair, so the joined line has 51 + 26 - 1 = 76 points.
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].points.size(), 51u);
    EXPECT_EQ(segments[1].points.size(), 26u);
    EXPECT_EQ(line.size(), 51u + 26u - 1u);
    EXPECT_EQ(line[50], glm::vec2(100, 0));
    EXPECT_EQ(line.back(), glm::vec2(100, 50));

    // A single node has no pair, so both the line and the segments come back empty.
    EXPECT_TRUE(Spline::createSpline({curve[0]}, segments).empty());
    EXPECT_TRUE(segments.empty());
}

TEST(GeometryTest, CreateSplineKeepsShortAndHugeSegmentsFinite)
{
    std::vector<PropertyPolygon::Segment> segments;
    // Curved but shorter than two units: no sample count, so just the ends.
    std::vector<glm::vec2> line =
        Spline::createSpline({node(0, 0, 2, {}, {5, 5}), node(1, 0, 2, {5, -5}, {}), node(1, 0, 2, {1, 1}, {})},
                             segments);
    // The joined line keeps a second (1,0) because the third node sits on the second.
    EXPECT_EQ(line, (std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 0}}));
    // The zero-length pair still has its segment.
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].points, (std::vector<glm::vec2>{{1, 0}, {1, 0}}));

    line = Spline::createSpline({node(0, 0, 2, {}, {1e3f, 1}), node(1e10f, 0, 2, {1, 1}, {})}, segments);
    // A pair 1e10 apart is capped at kMaxSamples intervals, giving kMaxSamples + 1 points.
    EXPECT_EQ(line.size(), static_cast<size_t>(Spline::kMaxSamples) + 1);
    line = Spline::createSpline({node(0, 0, 2, {}, {1, 1}), node(INFINITY, 0, 2, {1, 1}, {})}, segments);
    // An infinite distance yields no sample count, so only the two ends are kept.
    EXPECT_EQ(line.size(), 2u);
    // Nodes under two units apart with long handles still produce only finite points.
    for (const glm::vec2& p : Spline::createSpline({node(0, 0, 2, {}, {3, 3}), node(1.5f, 0.5f, 2, {3, 3}, {})}, segments))
        EXPECT_TRUE(finite(p));
}
