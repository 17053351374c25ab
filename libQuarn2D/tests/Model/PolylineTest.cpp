// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Polyline.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

using namespace Quarn2D;

namespace {

// One expected vertex: x, y and the stipple position, the distance along the line that the vertex
// carries.
struct V
{
    float x, y, position;
};

// Compares a run of vertices with the expected points and positions.
void expectVertices(const std::vector<glmx::vertex3>& list, size_t first, const std::vector<V>& expected)
{
    // ASSERT inside this void helper returns only from the helper, so a run that would read past
    // the list stops here without reading out of range.
    ASSERT_LE(first + expected.size(), list.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(first + i));
        const glmx::vertex3& v = list[first + i];
        EXPECT_NEAR(v.vertex.x, expected[i].x, 1e-3);
        EXPECT_NEAR(v.vertex.y, expected[i].y, 1e-3);
        EXPECT_NEAR(v.position, expected[i].position, 1e-3);
    }
}

// Sets width, joint, cap and closing before any createTrianglesFromLine call; by default the line
// is open with butt caps.
Polyline line(float width, PropertyLine::EJointStyle joint, PropertyLine::ECapStyle cap = PropertyLine::CapButt,
              bool closed = false)
{
    Polyline p;
    p.setLinewidth(width);
    p.setJointStyle(joint);
    p.setCapStyle(cap);
    p.setClosedLine(closed);
    return p;
}

glm::vec2 direction(float degrees)
{
    // Unit vector at the given angle counter-clockwise from +x, e.g. 90 gives (0, 1) up to
    // rounding.
    const double a = degrees * M_PI / 180.0;
    return glm::vec2(std::cos(a), std::sin(a));
}

// Two segments of length 100 turning left by the given angle at (100, 0).
std::vector<glm::vec2> turn(float degrees)
{
    // turn(90) gives (0,0), (100,0), (100,100); negative angles turn right.
    return {{0, 0}, {100, 0}, glm::vec2(100, 0) + 100.0f * direction(degrees)};
}

const float kMiterPos = 95.0f + std::sqrt(200.0f);

} // namespace

TEST(PolylineTest, StraightSegmentWithButtCaps)
{
    Polyline p = line(10, PropertyLine::JointMiter);
    p.createTrianglesFromLine({{0, 0}, {100, 0}});
    // Two body triangles; the sides lie at y ±5, half the width 10, and each vertex's position
    // equals its distance along the line.
    ASSERT_EQ(p.triangles().size(), 6u);
    expectVertices(p.triangles(), 0, {{0, 5, 0}, {0, -5, 0}, {100, -5, 100}, {0, 5, 0}, {100, -5, 100}, {100, 5, 100}});
    // Four outline pieces of two vertices each: the two long sides and the two butt ends.
    ASSERT_EQ(p.outline().size(), 8u);
    expectVertices(p.outline(), 0,
                   {{0, 5, 0}, {100, 5, 100}, {0, -5, 0}, {100, -5, 100}, {0, -5, 0}, {0, 5, 0}, {100, 5, 100}, {100, -5, 100}});
    for (const glmx::vertex3& v : p.triangles()) {
        EXPECT_EQ(v.vertex.z, 0.0f);
        EXPECT_EQ(v.color, glm::vec4(1, 1, 1, 1));
        EXPECT_EQ(v.uv, glm::vec2(0, 0));
        EXPECT_EQ(v.size, 1.0f);
    }
}

TEST(PolylineTest, MiterCorner)
{
    Polyline p = line(10, PropertyLine::JointMiter);
    p.createTrianglesFromLine({{0, 0}, {100, 0}, {100, 100}});
    const auto& t = p.triangles();
    // Two miter triangles plus two per body make 6 triangles.
    ASSERT_EQ(t.size(), 6u * 3u);
    // First segment: joint at its end, then its body ending at the inner corner.
    expectVertices(t, 0, {{95, 5, 95}, {95, -5, 95}, {105, -5, kMiterPos}, {95, 5, 95}, {105, -5, kMiterPos}, {105, 5, 95}});
    expectVertices(t, 6, {{0, 5, 0}, {0, -5, 0}, {95, -5, 95}, {0, 5, 0}, {95, -5, 95}, {95, 5, 95}});
    // Second body starts at the same corner and ends 95 further on.
    expectVertices(t, 12,
                   {{95, 5, 95}, {105, 5, 95}, {105, 100, 190}, {95, 5, 95}, {105, 100, 190}, {95, 100, 190}});
    // Miter outline then the bodies' sides, then the two butt caps.
    expectVertices(p.outline(), 0, {{95, -5, 95}, {105, -5, kMiterPos}, {105, -5, kMiterPos}, {105, 5, 95}});
    // Eight pieces: two for the miter, two sides per body and two butt caps; index 14 starts the
    // last, the end cap at y 100.
    ASSERT_EQ(p.outline().size(), 2u * (2 + 2 + 2 + 2));
    expectVertices(p.outline(), 14, {{95, 100, 190}, {105, 100, 190}});
}

TEST(PolylineTest, BevelCorner)
{
    Polyline p = line(10, PropertyLine::JointBevel);
    p.createTrianglesFromLine({{0, 0}, {100, 0}, {100, 100}});
    // Three bevel triangles fan from the inner corner (95, 5) through (100, -5) and (105, 0) to
    // (105, 5), plus four body triangles.
    ASSERT_EQ(p.triangles().size(), 7u * 3u);
    expectVertices(p.triangles(), 0,
                   {{95, 5, 95}, {95, -5, 95}, {100, -5, 100}, {95, 5, 95}, {100, -5, 100}, {105, 0, 100},
                    {95, 5, 95}, {105, 0, 100}, {105, 5, 95}});
    expectVertices(p.outline(), 0, {{95, -5, 95}, {100, -5, 100}, {100, -5, 100}, {105, 0, 100}, {105, 0, 100}, {105, 5, 95}});
}

TEST(PolylineTest, RoundCornerAndItsMirror)
{
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "left turn" : "right turn");
        Polyline p = line(10, PropertyLine::JointRound);
        p.createTrianglesFromLine({{0, 0}, {100, 0}, {100, 100 * side}});
        const auto& t = p.triangles();
        // 9 fan triangles, 2 connecting ones, then two bodies.
        ASSERT_EQ(t.size(), (9u + 2u + 4u) * 3u);
        // The fan centre is the inner corner, on the +y side for a left turn and on the -y side
        // for a right turn.
        const glm::vec2 x(95, 5 * side);
        for (int k = 0; k < 9; ++k) {
            SCOPED_TRACE(k);
            expectVertices(t, 3 * k, {{x.x, x.y, 95}});
            for (int r = 1; r <= 2; ++r) {
                const glm::vec2 rim(t[3 * k + r].vertex);
                // Rim vertices lie 5 from the turning point (100, 0), all at position 100.
                EXPECT_NEAR(std::hypot(rim.x - 100, rim.y), 5.0, 1e-4);
                EXPECT_NEAR(t[3 * k + r].position, 100, 1e-4);
            }
        }
        // The fan of a left turn runs from the second segment's outer side to the first's.
        const glm::vec2 firstRim(t[1].vertex), lastRim(t[26].vertex);
        const glm::vec2 outerNext(105, 0), outerCur(100, -5 * side);
        EXPECT_NEAR(glm::distance(side > 0 ? firstRim : lastRim, outerNext), 0, 1e-4);
        EXPECT_NEAR(glm::distance(side > 0 ? lastRim : firstRim, outerCur), 0, 1e-4);
        expectVertices(t, 27, {{95, 5 * side, 95}, {95, -5 * side, 95}, {100, -5 * side, 100}});
        expectVertices(t, 30, {{95, 5 * side, 95}, {105, 0, 100}, {105, 5 * side, 95}});
        // The arc's outline pieces carry position 0.
        EXPECT_EQ(p.outline()[0].position, 0.0f);
        EXPECT_EQ(p.outline()[17].position, 0.0f);
        EXPECT_NEAR(p.triangles().back().position, 190, 1e-3);
    }
}

TEST(PolylineTest, MiterFallsBackToBevelBeyondThirtyWidths)
{
    const struct
    {
        const char* name;
        float degrees;
        size_t jointTriangles;
    } cases[] = {{"right angle", 90, 2}, {"176 degrees keeps the miter", 176, 2}, {"177 degrees bevels", 177, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Polyline p = line(10, PropertyLine::JointMiter);
        p.createTrianglesFromLine(turn(c.degrees));
        EXPECT_EQ(p.triangles().size() / 3, c.jointTriangles + 4);
    }
}

TEST(PolylineTest, RoundJointStepCounts)
{
    const struct
    {
        const char* name;
        std::vector<glm::vec2> points;
        size_t steps;
    } cases[] = {
        {"5 degrees", turn(5), 1},
        {"15 degrees", turn(15), 1},
        {"25 degrees", turn(25), 2},
        {"45 degrees", turn(45), 4},
        {"179 degrees", turn(179), 17},
        {"179 degrees to the right", turn(-179), 17},
        // The single-precision angles come out just below 60 degrees.
        {"60 degrees", {{0, 0}, {100, 0}, {150, 86.6f}}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Polyline p = line(10, PropertyLine::JointRound);
        p.createTrianglesFromLine(c.points);
        // Triangles are fan steps, 2 connecting and 4 body ones; the outline adds the 2 butt caps,
        // so 45 degrees gives 4 + 2 + 4 + 2 = 12 pieces.
        EXPECT_EQ(p.triangles().size() / 3, c.steps + 2 + 4);
        EXPECT_EQ(p.outline().size() / 2, c.steps + 2 + 4 + 2);
    }
}

TEST(PolylineTest, CollinearPointsMeetFlat)
{
    Polyline p = line(10, PropertyLine::JointMiter);
    p.createTrianglesFromLine({{0, 0}, {50, 0}, {100, 0}});
    // A straight continuation adds no joint triangles: the two bodies meet at x 50 with square
    // ends, 4 triangles in all.
    ASSERT_EQ(p.triangles().size(), 12u);
    expectVertices(p.triangles(), 3, {{0, 5, 0}, {50, -5, 50}, {50, 5, 50}});
    expectVertices(p.triangles(), 6, {{50, 5, 50}, {50, -5, 50}, {100, -5, 100}});
}

TEST(PolylineTest, ClosedSquareWithBevels)
{
    Polyline p = line(10, PropertyLine::JointBevel, PropertyLine::CapRound, true);
    const std::vector<glm::vec2> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    p.createTrianglesFromLine(square);
    // Four corners of 3 bevel triangles plus four bodies of 2 make 20; the closed line draws no
    // caps despite CapRound, and the outline has 20 pieces too.
    EXPECT_EQ(p.triangles().size(), 20u * 3u);
    EXPECT_EQ(p.outline().size(), 20u * 2u);
    // The stipple runs along the inner square.
    EXPECT_NEAR(p.triangles().back().position, 360, 1e-3);

    // A repeated first point at the end is dropped before building.
    const std::vector<glmx::vertex3> before = p.triangles();
    std::vector<glm::vec2> repeated = square;
    repeated.push_back({0, 0});
    p.createTrianglesFromLine(repeated);
    ASSERT_EQ(p.triangles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(p.triangles()[i].vertex, before[i].vertex);
}

TEST(PolylineTest, CapCounts)
{
    const struct
    {
        const char* name;
        PropertyLine::ECapStyle cap;
        bool closed;
        size_t triangles, segments;
    } cases[] = {
        {"butt", PropertyLine::CapButt, false, 2, 2 + 2 * 1},
        {"square", PropertyLine::CapSquare, false, 2 + 2 * 2, 2 + 2 * 3},
        {"round", PropertyLine::CapRound, false, 2 + 2 * 18, 2 + 2 * 18},
        {"two closed points keep their caps", PropertyLine::CapRound, true, 2 + 2 * 18, 2 + 2 * 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Polyline p = line(10, PropertyLine::JointMiter, c.cap, c.closed);
        p.createTrianglesFromLine({{0, 0}, {100, 0}});
        // Per cap, a butt adds no triangles and one outline piece, a square two triangles and
        // three pieces, a round 18 of each; a closed line of only two points still gets its caps.
        EXPECT_EQ(p.triangles().size() / 3, c.triangles);
        EXPECT_EQ(p.outline().size() / 2, c.segments);
    }
}

TEST(PolylineTest, SquareAndRoundCapGeometry)
{
    Polyline square = line(10, PropertyLine::JointMiter, PropertyLine::CapSquare);
    square.createTrianglesFromLine({{0, 0}, {100, 0}});
    // Start cap after the body: reaches 5 back from the start.
    expectVertices(square.triangles(), 6, {{0, -5, 0}, {0, 5, 0}, {-5, -5, 5}, {0, 5, 0}, {-5, -5, 5}, {-5, 5, 5}});
    expectVertices(square.triangles(), 12, {{100, 5, 100}, {100, -5, 100}, {105, 5, 105}});

    Polyline round = line(10, PropertyLine::JointMiter, PropertyLine::CapRound);
    round.createTrianglesFromLine({{0, 0}, {100, 0}});
    const auto& t = round.triangles();
    // End cap: from the left side, through the tip, to the right side.
    const size_t end = 6 + 18 * 3;
    // The fan centre (100, 0) keeps position 100, while rim vertices run from 0 at the side to 5
    // at the tip (105, 0).
    expectVertices(t, end, {{100, 0, 100}, {100, 5, 0}});
    expectVertices(t, end + 9 * 3, {{100, 0, 100}, {105, 0, 5}});
    expectVertices(t, end + 17 * 3 + 2, {{100, -5, 0}});
}

TEST(PolylineTest, DegenerateInputs)
{
    Polyline p = line(10, PropertyLine::JointMiter, PropertyLine::CapRound);
    p.createTrianglesFromLine({{0, 0}, {100, 0}});
    p.createTrianglesFromLine({{5, 5}});
    // One point, or none, clears the lists from the previous build instead of keeping them.
    EXPECT_TRUE(p.triangles().empty());
    EXPECT_TRUE(p.outline().empty());
    p.createTrianglesFromLine({});
    EXPECT_TRUE(p.triangles().empty());
    // Points within 1e-6 of their predecessor vanish.
    p.createTrianglesFromLine({{0, 0}, {0, 0}, {1e-7f, 0}});
    EXPECT_TRUE(p.triangles().empty());

    // A drift of tiny steps can bring a kept point back onto the last kept
    // one; that zero-length piece draws nothing and nothing turns NaN.
    for (const auto joint : {PropertyLine::JointMiter, PropertyLine::JointBevel, PropertyLine::JointRound}) {
        for (const bool closed : {false, true}) {
            Polyline d = line(10, joint, PropertyLine::CapSquare, closed);
            // Checked for every joint, open and closed, with square caps: some triangles survive,
            // and all coordinates and positions are finite.
            d.createTrianglesFromLine({{0, 0}, {9e-7f, 0}, {1.8e-6f, 0}, {0, 0}, {10, 0}, {10, 10}});
            EXPECT_FALSE(d.triangles().empty());
            for (const auto* list : {&d.triangles(), &d.outline()})
                for (const glmx::vertex3& v : *list) {
                    EXPECT_TRUE(std::isfinite(v.vertex.x) && std::isfinite(v.vertex.y));
                    EXPECT_TRUE(std::isfinite(v.position));
                }
        }
    }
}
