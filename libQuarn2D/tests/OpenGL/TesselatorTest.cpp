// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenGL/Tesselator.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

using namespace Quarn2D;
using OpenGL::Tesselator;

namespace {

// Tests the tesselator on the CPU. Each outline is tesselated, flattened into a plain triangle
// list with Tesselator::triangles, and judged by geometry alone, so the tests don't depend on how
// GLU splits a shape. totalArea sums unsigned triangle areas. coverage counts how many triangles
// strictly contain a sample point. A correct fill therefore shows the expected area, with each
// interior point covered exactly once. One tesselator is reused across outlines by calling
// setOutline again before each tesselate.
std::vector<glmx::vertex3> outline(const std::vector<glm::vec2>& points)
{
    std::vector<glmx::vertex3> list;
    for (const glm::vec2& p : points) {
        glmx::vertex3 v;
        v.vertex = glm::vec3(p, 0.0f);
        v.position = 7; // dropped by the tesselator
        list.push_back(v);
    }
    return list;
}

// Half the 2D cross product of b − a and c − a, computed in double. It is positive when a, b, c
// turn counter-clockwise, negative when they turn clockwise, and zero when they are collinear. For
// (0,0), (1,0), (0,1) it gives 0.5 × (1 × 1 − 0 × 0) = 0.5.
double signedArea(glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    return 0.5 * ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y));
}

glm::vec2 xy(const glmx::vertex3& v)
{
    return glm::vec2(v.vertex);
}

// How many of the triangles hold p strictly inside.
int coverage(const std::vector<glmx::vertex3>& triangles, glm::vec2 p)
{
    int count = 0;
    // Steps three vertices at a time; the i + 2 bound skips a trailing partial triangle instead of
    // reading past the end.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = xy(triangles[i]), b = xy(triangles[i + 1]), c = xy(triangles[i + 2]);
        const double d1 = signedArea(a, b, p), d2 = signedArea(b, c, p), d3 = signedArea(c, a, p);
        // p is inside when it lies on the same side of all three edges, whatever the triangle's
        // winding. A zero area means p sits on an edge line, so points on edges count as not
        // covered.
        if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0))
            ++count;
    }
    return count;
}

double totalArea(const std::vector<glmx::vertex3>& triangles)
{
    double area = 0;
    // Absolute values make the sum independent of each triangle's winding. Overlapping triangles
    // would be added twice, which is why the tests pair this with coverage.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        area += std::fabs(signedArea(xy(triangles[i]), xy(triangles[i + 1]), xy(triangles[i + 2])));
    return area;
}

} // namespace

TEST(TesselatorTest, SquareIsCoveredExactlyOnce)
{
    // No OpenGL context exists in this test: GLU tesselates on the CPU.
    Tesselator tess;
    tess.setOutline(outline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    const Tesselator::TessPolygon result = tess.tesselate();
    ASSERT_FALSE(result.objects.empty());
    // GLU may hand back fans and strips as well as plain lists, so any of the three triangle types
    // is accepted.
    for (const auto& o : result.objects)
        EXPECT_TRUE(o.type == GL_TRIANGLES || o.type == GL_TRIANGLE_STRIP || o.type == GL_TRIANGLE_FAN);

    const std::vector<glmx::vertex3> triangles = Tesselator::triangles(result);
    // Flattening must leave whole triangles only.
    ASSERT_EQ(triangles.size() % 3, 0u);
    // The 100 × 100 square has an area of 10000.
    EXPECT_NEAR(totalArea(triangles), 10000.0, 1e-6);
    // Sample points avoid every edge and diagonal of the square.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(coverage(triangles, {5.123f + 10 * i, 5.456f + 10 * j}), 1) << i << ", " << j;
    // A point just left of the square must not be covered.
    EXPECT_EQ(coverage(triangles, {-1, 50}), 0);

    for (const auto& o : result.objects)
        for (const glmx::vertex3& v : o.vertices) {
            EXPECT_EQ(v.vertex.z, 0.0f);
            // The input set position to 7, but the output carries 0 and default colour, uv and
            // size, so only the coordinates survive tesselation.
            EXPECT_EQ(v.position, 0.0f);
            EXPECT_EQ(v.color, glm::vec4(1, 1, 1, 1));
            EXPECT_EQ(v.uv, glm::vec2(0, 0));
            EXPECT_EQ(v.size, 1.0f);
        }
}

TEST(TesselatorTest, NonZeroWindingFillsTheCentreOfAStar)
{
    // A pentagram drawn in one stroke: its centre is wound twice, which the
    // even-odd rule would leave empty.
    std::vector<glm::vec2> star;
    for (int k = 0; k < 5; ++k) {
        // Stepping 144° at a time visits every second vertex of a regular pentagon, starting at
        // the top point (0, 100), so the five points trace the pentagram in one stroke.
        const double a = (90.0 + 144.0 * k) * M_PI / 180.0;
        star.emplace_back(100 * std::cos(a), 100 * std::sin(a));
    }
    Tesselator tess;
    tess.setOutline(outline(star));
    const std::vector<glmx::vertex3> triangles = Tesselator::triangles(tess.tesselate());
    // Just off the exact centre, where several crossing edges meet.
    EXPECT_EQ(coverage(triangles, {0.1f, 0.2f}), 1);
    EXPECT_EQ(coverage(triangles, {0.0f, 80.0f}), 1); // in the top point
    EXPECT_EQ(coverage(triangles, {60.0f, 60.0f}), 0); // between two points

    // Concave L shape: the notch stays empty.
    tess.setOutline(outline({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}));
    const std::vector<glmx::vertex3> l = Tesselator::triangles(tess.tesselate());
    // The 20 × 10 bottom bar plus the 10 × 10 upper-left block gives 300.
    EXPECT_NEAR(totalArea(l), 300.0, 1e-6);
    // This point is inside the missing upper-right square [10,20] × [10,20].
    EXPECT_EQ(coverage(l, {15.3f, 15.7f}), 0);
    EXPECT_EQ(coverage(l, {15.3f, 5.7f}), 1);
}

TEST(TesselatorTest, ExpandsStripsAndFansByType)
{
    auto at = [](float x, float y) {
        glmx::vertex3 v;
        v.vertex = glm::vec3(x, y, 0);
        return v;
    };
    // A hand-built polygon goes straight into triangles(), so each primitive type's expansion is
    // checked without GLU.
    Tesselator::TessPolygon polygon;
    polygon.objects.push_back({{at(0, 0), at(1, 0), at(1, 1), at(0, 1)}, GL_TRIANGLE_FAN});
    polygon.objects.push_back({{at(0, 0), at(0, 1), at(1, 0), at(1, 1)}, GL_TRIANGLE_STRIP});
    polygon.objects.push_back({{at(5, 5), at(6, 5), at(5, 6), at(9, 9)}, GL_TRIANGLES});
    const std::vector<glmx::vertex3> t = Tesselator::triangles(polygon);
    // Four vertices give two triangles as a fan (6 vertices), two as a strip (6) and one as a list
    // (3), so 15 in all.
    ASSERT_EQ(t.size(), 15u);
    // Fan around its first vertex.
    EXPECT_EQ(xy(t[3]), glm::vec2(0, 0));
    EXPECT_EQ(xy(t[5]), glm::vec2(0, 1));
    // Strip triangles keep one winding.
    EXPECT_GT(signedArea(xy(t[6]), xy(t[7]), xy(t[8])) * signedArea(xy(t[9]), xy(t[10]), xy(t[11])), 0.0);
    // A list's incomplete last triangle is dropped.
    EXPECT_EQ(xy(t[14]), glm::vec2(5, 6));
}

TEST(TesselatorTest, DegenerateAndNonFiniteOutlinesGiveNoFill)
{
    Tesselator tess;
    tess.setOutline(outline({{0, 0}, {10, 0}}));
    // Two points enclose nothing.
    EXPECT_TRUE(Tesselator::triangles(tess.tesselate()).empty());
    tess.setOutline(outline({{0, 0}, {10, 0}, {NAN, 5}, {0, 10}}));
    // A NaN coordinate yields no objects at all.
    EXPECT_TRUE(tess.tesselate().objects.empty());
    tess.setOutline({});
    EXPECT_TRUE(tess.tesselate().objects.empty());

    // A self-crossing bow tie needs the combine callback.
    tess.setOutline(outline({{0, 0}, {10, 10}, {10, 0}, {0, 10}}));
    const std::vector<glmx::vertex3> bow = Tesselator::triangles(tess.tesselate());
    // The edges (0,0)–(10,10) and (10,0)–(0,10) cross at (5,5). That leaves a right lobe and a
    // left lobe of 25 each, 50 in all.
    EXPECT_NEAR(totalArea(bow), 50.0, 1e-5);
}
