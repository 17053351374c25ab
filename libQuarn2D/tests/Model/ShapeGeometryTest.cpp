// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

using namespace Quarn2D;

namespace {

// Builds a vertex at (x, y) in the plane z = 0 and leaves its other fields as default-constructed.
glmx::vertex3 at(float x, float y)
{
    glmx::vertex3 v;
    v.vertex = {x, y, 0.0f};
    return v;
}

} // namespace

TEST(ShapeGeometryTest, ContourBoxAppliesTheMatrixThenTheTransformationWithoutTranslation)
{
    // The 7s show that an empty contour overwrites all four outputs with zero rather than leaving
    // them untouched.
    double w = 7, h = 7, cx = 7, cy = 7;
    ShapeGeometry::contourBox({}, glm::mat4(1.0f), glm::mat4(1.0f), w, h, cx, cy);
    EXPECT_EQ(w, 0.0);
    EXPECT_EQ(h, 0.0);
    EXPECT_EQ(cx, 0.0);
    EXPECT_EQ(cy, 0.0);

    // A 4 x 2 contour centred on (1, 0), stretched twice along x by the
    // matrix, then turned a quarter counter-clockwise; the matrix's
    // translation belongs to the position and is left out.
    const std::vector<glmx::vertex3> contour = {at(-1, -1), at(3, -1), at(3, 1), at(-1, 1)};
    const glm::mat4 matrix =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(100, 50, 0)), glm::vec3(2, 1, 1));
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    // Trace: the contour spans x -1..3 and y -1..1; the matrix scale makes that x -2..6; the
    // quarter turn maps (x, y) to (-y, x), giving x -1..1 and y -2..6, so width 2, height 8 and
    // centre (0, 2), with no trace of the (100, 50) translation.
    ShapeGeometry::contourBox(contour, matrix, turn, w, h, cx, cy);
    EXPECT_NEAR(w, 2.0, 1e-5);
    EXPECT_NEAR(h, 8.0, 1e-5);
    EXPECT_NEAR(cx, 0.0, 1e-5);
    EXPECT_NEAR(cy, 2.0, 1e-5);
}

TEST(ShapeGeometryTest, SplitScaleGivesTheColumnLengthsAndLeavesUnitColumns)
{
    glm::mat4 m(1.0f);
    // Column 0 has length 3 at an angle of 0.5 rad, so splitScale must report 3 and leave a unit
    // column pointing the same way; column 1 is all zero.
    m[0] = {3.0f * std::cos(0.5f), 3.0f * std::sin(0.5f), 0, 0};
    m[1] = {0, 0, 0, 0};
    double s0 = 0, s1 = 0;
    ShapeGeometry::splitScale(m, s0, s1);
    EXPECT_NEAR(s0, 3.0, 1e-6);
    EXPECT_NEAR(std::hypot(m[0][0], m[0][1]), 1.0, 1e-6);
    // A column without length has nothing to give and stays as it was.
    EXPECT_EQ(s1, 1.0);
    EXPECT_EQ(m[1], glm::vec4(0.0f));
}

TEST(ShapeGeometryTest, BoxFractionsRunFromTheLowerLeftAndTheAngleClockwiseFromUp)
{
    const struct
    {
        const char* name;
        double width, height, x, y;
        double fractionX, fractionY, angle;
    } cases[] = {
        {"centre", 10, 4, 0, 0, 0.5, 0.5, 0},
        {"right edge", 10, 4, 5, 0, 1.0, 0.5, 90},
        {"bottom edge", 10, 4, 0, -2, 0.5, 0.0, 180},
        {"left edge", 10, 4, -5, 0, 0.0, 0.5, 270},
        {"box without extent", 0, 0, 1, 1, 0.0, 0.0, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double fx = -1, fy = -1, angle = -1;
        // Fractions are 0.5 + x / width and 0.5 + y / height, e.g. x = 5 in a 10-wide box gives
        // 1.0. The angle of (x, y) is measured clockwise from up, so (5, 0) is 90. A box without
        // extent gives fractions of 0 but still the angle 45 of (1, 1).
        ShapeGeometry::boxFractions(c.width, c.height, c.x, c.y, fx, fy, angle);
        EXPECT_NEAR(fx, c.fractionX, 1e-9);
        EXPECT_NEAR(fy, c.fractionY, 1e-9);
        EXPECT_NEAR(angle, c.angle, 1e-6);
    }
}
