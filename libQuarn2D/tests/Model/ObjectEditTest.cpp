// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Object.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

using namespace Quarn2D;
using QuarnTest::TestObject;

namespace {

// The nine handle points of an upright box, indexed by handle number.
struct Handles
{
    // Builds the handle points of a w by h box centred at (cx, cy), numbered clockwise from the
    // upper left as 1 to 8, with 9 at the centre. p[0] is left zero.
    Handles(double cx, double cy, double w, double h)
    {
        const float l = float(cx - w / 2), r = float(cx + w / 2), m = float(cx);
        const float b = float(cy - h / 2), t = float(cy + h / 2), c = float(cy);
        p[1] = {l, t, 0};
        p[2] = {m, t, 0};
        p[3] = {r, t, 0};
        p[4] = {r, c, 0};
        p[5] = {r, b, 0};
        p[6] = {m, b, 0};
        p[7] = {l, b, 0};
        p[8] = {l, c, 0};
        p[9] = {m, c, 0};
    }
    glm::vec3 p[10];
};

// Builds an edit node of the given id and type. The position is homogeneous, with z = 0 and w = 1,
// so a 4 by 4 matrix can transform it.
EditNode node(int id, int type, glm::vec2 at, bool visible = true)
{
    EditNode n;
    n.id = id;
    n.type = type;
    n.visible = visible;
    n.position = glm::vec4(at, 0.0f, 1.0f);
    return n;
}

// Checks the centre position and the upper-left 2 by 2 of the matrix in column-major order, so m01
// is the y part of the x axis. The translation column must stay zero because placement lives in x
// and y.
void expectPlacement(const Object& o, double x, double y, float m00, float m01, float m10, float m11)
{
    EXPECT_NEAR(o.x(), x, 1e-4);
    EXPECT_NEAR(o.y(), y, 1e-4);
    const glm::mat4 m = o.matrix();
    EXPECT_NEAR(m[0][0], m00, 1e-5f);
    EXPECT_NEAR(m[0][1], m01, 1e-5f);
    EXPECT_NEAR(m[1][0], m10, 1e-5f);
    EXPECT_NEAR(m[1][1], m11, 1e-5f);
    EXPECT_EQ(m[3][0], 0.0f);
    EXPECT_EQ(m[3][1], 0.0f);
}

} // namespace

TEST(ObjectEditTest, PickTestsTheBoxThenLockThenVisibility)
{
    const struct
    {
        const char* name;
        double x, y;
        bool editable, shown;
        int expected;
    } cases[] = {
        {"inside", 1, 1, true, true, 1},
        {"on the corner", 10, 5, true, true, 1},
        {"just outside", 10.01, 0, true, true, 0},
        {"locked and hidden", 0, 0, false, false, -1},
        {"hidden", 0, 0, true, false, -2},
        {"locked miss", 20, 0, false, true, 0},
    };
    // The 20 by 10 box at the origin spans -10..10 and -5..5 with edges included, so (10, 5) hits
    // and 10.01 misses. A miss gives 0 whatever the flags. A hit gives -1 when locked, even if
    // also hidden, -2 when editable but hidden, and 1 otherwise.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestObject o;
        o.setBox(0, 0, 20, 10);
        o.setEditEnabled(c.editable);
        o.setVisibleEnabled(c.shown);
        EXPECT_EQ(o.pick(c.x, c.y), c.expected);
    }
}

TEST(ObjectEditTest, PickAreaContainsOrTouches)
{
    // Box from (-10, -5) to (10, 5).
    const struct
    {
        const char* name;
        double x1, y1, x2, y2;
        bool touch;
        int expected;
    } cases[] = {
        {"contains", -11, -6, 11, 6, false, 1},
        {"contains, corners reversed", 11, 6, -11, -6, false, 1},
        {"edges coincide", -10, -5, 10, 5, false, 1},
        {"three corners covered", -11, -6, 11, 4, false, 0},
        {"three corners covered, touch", -11, -6, 11, 4, true, 1},
        {"band inside the box, touch", -1, -1, 1, 1, true, 1},
        {"crossing bar, touch", -2, -20, 2, 20, true, 1},
        {"touching edge, touch", 10, -20, 30, 20, true, 1},
        {"apart, touch", 11, -20, 30, 20, true, 0},
    };
    // Without touch, the box must lie inside the area; edges may coincide and the corners can come
    // in either order. With touch, any overlap or shared edge counts, so an area starting at x 10
    // hits and one starting at x 11 misses.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestObject o;
        o.setBox(0, 0, 20, 10);
        EXPECT_EQ(o.pickArea(c.x1, c.y1, c.x2, c.y2, c.touch), c.expected);
    }

    // For an enclosing area the flags decide: hidden gives -2 even when locked, and locked but
    // shown gives -1.
    TestObject o;
    o.setBox(0, 0, 20, 10);
    o.setEditEnabled(false);
    o.setVisibleEnabled(false);
    EXPECT_EQ(o.pickArea(-11, -6, 11, 6, false), -2);
    o.setVisibleEnabled(true);
    EXPECT_EQ(o.pickArea(-11, -6, 11, 6, false), -1);
}

TEST(ObjectEditTest, PickRunGivesFractionsAndClockwiseAngle)
{
    const struct
    {
        double x, y;
        bool hit;
        double fx, fy, angle;
    } cases[] = {
        {0, 0, true, 0.5, 0.5, 0},   {0, -1, true, 0.5, 0.4, 180}, {-1, 0, true, 0.45, 0.5, 270},
        {1, 1, true, 0.55, 0.6, 45}, {10, 5, true, 1, 1, 63.434949}, {11, 0, false, 0, 0, 0},
    };
    // Points are relative to the box centre, wherever the box is placed. The fractions follow (x +
    // w / 2) / w and (y + h / 2) / h, so x = -1 gives 9 / 20 = 0.45 and y = 1 gives 0.6. The
    // angles match the direction of (x, y) measured clockwise from +y: (1, 1) gives 45, (-1, 0)
    // gives 270 and the centre gives 0. A miss sets all three outputs to zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        TestObject o;
        o.setBox(100, 100, 20, 10);
        double fx = -1, fy = -1, angle = -1;
        EXPECT_EQ(o.pickRun(c.x, c.y, fx, fy, angle), c.hit);
        EXPECT_NEAR(fx, c.fx, 1e-9);
        EXPECT_NEAR(fy, c.fy, 1e-9);
        EXPECT_NEAR(angle, c.angle, 1e-6);
    }

    // A box without width still answers with finite fractions.
    TestObject line;
    line.setBox(0, 0, 0, 10);
    double fx = -1, fy = -1, angle = -1;
    EXPECT_TRUE(line.pickRun(0, 2.5, fx, fy, angle));
    EXPECT_EQ(fx, 0.5);
    EXPECT_EQ(fy, 0.75);
}

TEST(ObjectEditTest, PickNodePrefersType2AndUsesScreenRadius)
{
    TestObject o;
    o.setBox(100, 50, 20, 10);
    // Node positions are relative to the object centre (100, 50), and node 5 is invisible.
    o.nodes() = {node(1, 0, {0, 0}), node(2, 2, {4, 0}), node(3, 2, {5, 0}), node(4, 0, {-20, 0}),
                 node(5, 0, {20, 0}, false)};

    // Both type-2 nodes are near: the later one wins and both hover, though node 1 is closer.
    EXPECT_EQ(o.pickNode(100.5, 50, 1.0), 3);
    // After a pick, hover marks every near type-2 node and leaves node 1 unmarked.
    std::vector<EditNode> n = o.editNodes();
    EXPECT_FALSE(n[0].hover);
    EXPECT_TRUE(n[1].hover);
    EXPECT_TRUE(n[2].hover);

    // 15 / zoom: at zoom 2 a node 7 away is found, 8 away is not; invisible ones never.
    EXPECT_EQ(o.pickNode(100 - 27, 50, 2.0), 4);
    // A later pick clears the hover marks left by the earlier one.
    EXPECT_FALSE(o.editNodes()[1].hover);
    EXPECT_EQ(o.pickNode(100 - 28, 50, 2.0), 0);
    EXPECT_EQ(o.pickNode(120, 50, 1.0), 0);

    // The point is taken into the object's frame through the inverse matrix.
    o.setMatrix(glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 1.0f, 1.0f)));
    // With x doubled, the drawing offset -40 maps back to -20, which is node 4.
    EXPECT_EQ(o.pickNode(100 - 40, 50, 1.0), 4);
    // A zero matrix has no inverse, and pickNode then finds nothing.
    o.setMatrix(glm::mat4(0.0f));
    EXPECT_EQ(o.pickNode(100, 50, 1.0), 0);
}

TEST(ObjectEditTest, PickSegmentFindsTheFirstPieceWithinRadius)
{
    TestObject o;
    o.setBox(10, 10, 20, 10);
    PropertyPolygon::Segment a;
    a.points = {{-10, 0}, {0, 0}, {0, 10}};
    PropertyPolygon::Segment b;
    b.points = {{0, 10}, {10, 10}};
    o.segmentList() = {a, b};

    // With the box at (10, 10), the offset (8, 24) is 14 from the second piece's line at y 10 and
    // about 16 from the first piece's end (0, 10), so only piece 2 is within 15. Results are
    // numbered from 1.
    EXPECT_EQ(o.pickSegment(10 + 8, 10 + 24, 1.0), 2);
    EXPECT_TRUE(o.segments()[1].hover);
    // The offset (12, -5) is 13 from the first piece's corner (0, 0), so piece 1 is found and the
    // hover moves to it. At zoom 2 the radius is 7.5, nothing is found and the hover is cleared.
    EXPECT_EQ(o.pickSegment(10 + 12, 10 - 5, 1.0), 1);
    EXPECT_TRUE(o.segments()[0].hover);
    EXPECT_FALSE(o.segments()[1].hover);
    EXPECT_EQ(o.pickSegment(10 + 12, 10 - 5, 2.0), 0);
    EXPECT_FALSE(o.segments()[0].hover);
}

TEST(ObjectEditTest, SelectNodeAndSegment)
{
    const struct
    {
        const char* name;
        int node;
        bool add;
        std::vector<bool> expected;
    } cases[] = {
        {"incoming handle selects its point", 1, false, {false, true, false, false, false, false}},
        {"outgoing handle selects its point", 3, false, {false, true, false, false, false, false}},
        {"a point of type 1 selects itself", 2, false, {false, true, false, false, false, false}},
        {"add keeps the selection", 1, true, {false, true, false, false, true, false}},
        {"zero only clears", 0, false, {false, false, false, false, false, false}},
        {"out of range only clears", 7, false, {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestObject o;
        // Node types run 2, 1, 2, 2, 1, 2, so each type-1 point has a type-2 handle before and
        // after it. Node 5 starts selected to show whether a selection is kept.
        o.nodes() = {node(1, 2, {}), node(2, 1, {}), node(3, 2, {}),
                     node(4, 2, {}), node(5, 1, {}), node(6, 2, {})};
        o.nodes()[4].selected = true;
        // Node numbers start at 1. A type-2 handle selects its neighbouring type-1 point instead
        // of itself, and without add every earlier selection is cleared first.
        o.selectNode(c.node, c.add);
        const std::vector<EditNode> n = o.editNodes();
        for (size_t i = 0; i < n.size(); ++i)
            EXPECT_EQ(n[i].selected, c.expected[i]) << "node " << i + 1;
    }

    TestObject o;
    // Segments are also numbered from 1. Add keeps earlier selections, and an index past the end
    // only clears.
    o.segmentList().resize(3);
    o.selectSegment(2, false);
    o.selectSegment(3, true);
    EXPECT_FALSE(o.segments()[0].selected);
    EXPECT_TRUE(o.segments()[1].selected);
    EXPECT_TRUE(o.segments()[2].selected);
    o.selectSegment(9, false);
    EXPECT_FALSE(o.segments()[1].selected);
}

TEST(ObjectEditTest, ResizeScalesMatrixRowsAndKeepsAxesWithoutExtent)
{
    TestObject o;
    o.setBox(5, 5, 20, 10);
    // Resizing 20 by 10 to 40 by 5 puts factors 2 and 0.5 on the matrix diagonal, while width()
    // stays 20 because the box itself is unchanged.
    o.resize(40, 5);
    expectPlacement(o, 5, 5, 2.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_EQ(o.width(), 20.0);

    // scale multiplies the current factors, so 0.5 and 2 return the matrix to identity.
    o.scale(0.5, 2.0);
    expectPlacement(o, 5, 5, 1.0f, 0.0f, 0.0f, 1.0f);

    TestObject flat;
    flat.setBox(0, 0, 20, 0);
    // A box with no height cannot give a y factor, so that axis stays 1 while x doubles.
    flat.resize(40, 10);
    expectPlacement(flat, 0, 0, 2.0f, 0.0f, 0.0f, 1.0f);
}

TEST(ObjectEditTest, ScaleAndRotateAboutAPoint)
{
    TestObject o;
    o.setBox(10, 0, 20, 10);
    SmartPtr<Object> child(new TestObject);
    child->moveTo(4, 2);
    o.objects().append(child);

    // Scaling about (0, 0) by 2 and 3 moves the centre (10, 0) to (20, 0), while x0() still
    // reports 10.
    o.scale(0, 0, 2, 3);
    expectPlacement(o, 20, 0, 2, 0, 0, 3);
    EXPECT_EQ(o.x0(), 10.0);
    // Children scale about their group's centre.
    expectPlacement(*child, 8, 6, 2, 0, 0, 3);
    // The reset and outline hooks each ran once for the single scale call, as counted by
    // TestObject.
    EXPECT_EQ(o.resets, 1);
    EXPECT_EQ(o.outlines, 1);

    TestObject r;
    r.setBox(10, 0, 20, 10);
    // A 90 degree turn about the origin takes (10, 0) to (0, 10). The matrix's x column becomes
    // (0, 1) and its y column (-1, 0).
    r.rotate(0, 0, 90);
    // Counter-clockwise: the centre goes up, the x axis turns onto +y.
    expectPlacement(r, 0, 10, 0, 1, -1, 0);
    EXPECT_EQ(r.outlines, 1);
}

TEST(ObjectEditTest, MoveResizeComputesEveryStepFromTheSavedState)
{
    TestObject o;
    o.setBox(0, 0, 20, 10);
    Handles h(0, 0, 20, 10);

    // Handle 3 against handle 7 at (-10, -5): sx would be 2 and sy -3.
    o.editMoveResize(0, 3, h.p, 10, 5, false, true);
    // The locked aspect takes the factor of larger magnitude, -3, for both axes. Handle 7 at (-10,
    // -5) stays put, and the centre goes to (-10, -5) + (10, 5) * -3 = (-40, -20).
    o.editMoveResize(1, 3, h.p, 30, -35, false, true);
    expectPlacement(o, -40, -20, -3, 0, 0, -3);
    // Repeating the same step gives the same result, so each step starts from the state saved at
    // step 0, not from the previous step. Step 2 ignores its pointer.
    o.editMoveResize(1, 3, h.p, 30, -35, false, true);
    expectPlacement(o, -40, -20, -3, 0, 0, -3);
    o.editMoveResize(2, 3, h.p, 0, 0, false, true);
    expectPlacement(o, -40, -20, -3, 0, 0, -3);

    // Without the aspect lock each axis takes its own factor.
    TestObject free;
    free.setBox(0, 0, 20, 10);
    free.editMoveResize(0, 3, h.p, 10, 5, false, false);
    // With sx 2 and sy -3 the centre becomes (-10 + 10 * 2, -5 + 5 * -3) = (10, -20).
    free.editMoveResize(1, 3, h.p, 30, -35, false, false);
    expectPlacement(free, 10, -20, 2, 0, 0, -3);

    // From the centre, the centre stays.
    TestObject centred;
    centred.setBox(0, 0, 20, 10);
    // With the centre flag the fixed point is the centre (0, 0). Handle 4 going from x 10 to 20
    // gives a factor of 2 along x, and because it sits on the centre line the y factor stays 1
    // despite the pointer's y of 7.
    centred.editMoveResize(0, 4, h.p, 10, 0, true, false);
    centred.editMoveResize(1, 4, h.p, 20, 7, true, false);
    expectPlacement(centred, 0, 0, 2, 0, 0, 1);

    // Handle and fixed point on one vertical: factor 1 along x.
    TestObject upper;
    upper.setBox(0, 0, 20, 10);
    upper.editMoveResize(0, 2, h.p, 0, 5, false, false);
    // Handle 2 at (0, 5) works against handle 6 at (0, -5). The pointer's y of 15 gives (15 + 5) /
    // 10 = 2, and the centre moves to -5 + 5 * 2 = 5.
    upper.editMoveResize(1, 2, h.p, 13, 15, false, false);
    expectPlacement(upper, 0, 5, 1, 0, 0, 2);

    // Handle 9 moves; handle 0 puts the centre back.
    TestObject moved;
    moved.setBox(0, 0, 20, 10);
    moved.editMoveResize(0, 9, h.p, 0, 0, false, false);
    // Handle 9 shifts by the pointer's offset from the grab point (0, 0). Repeating the step gives
    // (7, -3) again rather than (14, -6).
    moved.editMoveResize(1, 9, h.p, 7, -3, false, false);
    moved.editMoveResize(1, 9, h.p, 7, -3, false, false);
    expectPlacement(moved, 7, -3, 1, 0, 0, 1);
    // Handle 0 ignores the pointer and restores the centre saved at step 0.
    moved.editMoveResize(1, 0, h.p, 50, 50, false, false);
    expectPlacement(moved, 0, 0, 1, 0, 0, 1);
}

TEST(ObjectEditTest, RotateShearSteps)
{
    Handles h(0, 0, 20, 10);

    // Dragging handle 3 from (10, 5) to (-5, 10) turns a quarter counter-clockwise about the centre.
    TestObject r;
    r.setBox(0, 0, 20, 10);
    // The grab point (10, 5) lies at about 26.57 degrees from the centre and the pointer (-5, 10)
    // at about 116.57, a difference of 90. Repeating the step leaves the same quarter turn.
    r.editRotateShear(0, 3, h.p, 10, 5, false, false);
    r.editRotateShear(1, 3, h.p, -5, 10, false, false);
    r.editRotateShear(1, 3, h.p, -5, 10, false, false);
    expectPlacement(r, 0, 0, 0, 1, -1, 0);

    // From the centre flag, the opposite corner is the pivot.
    TestObject corner;
    corner.setBox(0, 0, 20, 10);
    // Handle 5 at (10, -5) turns about handle 1 at (-10, 5). The offset (20, -10) and the
    // pointer's offset (10, 20) have the same length, so a quarter turn puts the grabbed corner on
    // the pointer. The checks map both corners through the matrix.
    corner.editRotateShear(0, 5, h.p, 10, -5, true, false);
    corner.editRotateShear(1, 5, h.p, 0, 25, true, false);
    const glm::vec4 grabbed = corner.matrix() * glm::vec4(10, -5, 0, 1);
    const glm::vec4 pivot = corner.matrix() * glm::vec4(-10, 5, 0, 1);
    EXPECT_NEAR(corner.x() + grabbed.x, 0, 1e-4);
    EXPECT_NEAR(corner.y() + grabbed.y, 25, 1e-4);
    EXPECT_NEAR(corner.x() + pivot.x, -10, 1e-4);
    EXPECT_NEAR(corner.y() + pivot.y, 5, 1e-4);

    // Shear along x about the lower edge: k = 2 * (0 - 2) / (-5 - 5) = 0.4.
    TestObject s;
    s.setBox(0, 0, 20, 10);
    s.editRotateShear(0, 2, h.p, 0, 5, false, false);
    s.editRotateShear(1, 2, h.p, 2, 5, false, false);
    // The centre shifts by 0.4 * 5 = 2 because it lies 5 above the lower edge the shear turns
    // about.
    expectPlacement(s, 2, 0, 1, 0, 0.4f, 1);
    // The pointer level with the pivot gives no factor: the last step stays.
    s.editRotateShear(1, 2, h.p, 3, -5, false, false);
    expectPlacement(s, 2, 0, 1, 0, 0.4f, 1);

    // Shear along y about handle 9.
    TestObject sy;
    sy.setBox(0, 0, 20, 10);
    // With the centre flag, handle 4's pivot is handle 9, the centre, so the centre stays. The
    // same rule with the axes swapped gives 2 * (0 - 1) / (0 - 10) = 0.2.
    sy.editRotateShear(0, 4, h.p, 10, 0, true, false);
    sy.editRotateShear(1, 4, h.p, 10, 1, true, false);
    expectPlacement(sy, 0, 0, 1, 0.2f, 0, 1);
    // A pointer x level with the pivot gives no factor, so the previous shear stays.
    sy.editRotateShear(1, 4, h.p, 0, 1, true, false);
    expectPlacement(sy, 0, 0, 1, 0.2f, 0, 1);

    // Step 2 changes nothing.
    sy.editRotateShear(2, 4, h.p, 10, 9, true, false);
    expectPlacement(sy, 0, 0, 1, 0.2f, 0, 1);
}

TEST(ObjectEditTest, NonFiniteInputLeavesTheObjectAsItWas)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Handles h(0, 0, 20, 10);
    TestObject o;
    o.setBox(0, 0, 20, 10);
    // A valid step doubles both axes about handle 7 at (-10, -5), putting the centre at (10, 5).
    // Each later call with NaN or infinity must keep that placement.
    o.editMoveResize(0, 3, h.p, 10, 5, false, false);
    o.editMoveResize(1, 3, h.p, 30, 15, false, false);
    expectPlacement(o, 10, 5, 2, 0, 0, 2);
    o.editMoveResize(1, 3, h.p, nan, 15, false, false);
    expectPlacement(o, 10, 5, 2, 0, 0, 2);
    o.editMoveResize(1, 9, h.p, inf, 0, false, false);
    expectPlacement(o, 10, 5, 2, 0, 0, 2);
    o.editRotateShear(1, 3, h.p, nan, nan, false, false);
    expectPlacement(o, 10, 5, 2, 0, 0, 2);
    o.scale(0, 0, nan, 1);
    expectPlacement(o, 10, 5, 2, 0, 0, 2);

    TestObject empty;
    // An object with no box has no extent on either axis, so resize keeps the identity matrix.
    empty.resize(10, 10);
    expectPlacement(empty, 0, 0, 1, 0, 0, 1);
}
