// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Ellipse.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"
#include "support/ShapeSupport.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <string>

using namespace Quarn2D;
using QuarnTest::allFinite;
using QuarnTest::event;
using QuarnTest::expectRoundTripRecords;
using QuarnTest::saveAndLoad;
using QuarnTest::setRoundTripRecords;

namespace {

// Defaults give a whole solid ellipse: no inner ellipse, angles 0 to 360.
PropertyEllipse ellipseRecord(double w, double h, double wi = 0, double hi = 0, double a1 = 0,
                              double a2 = 360)
{
    PropertyEllipse e;
    e.width = w;
    e.height = h;
    e.widthInner = wi;
    e.heightInner = hi;
    e.a1 = a1;
    e.a2 = a2;
    return e;
}

PropertyLine lineRecord(PropertyLine::ELineType type, double width)
{
    PropertyLine l;
    l.setLineType(type);
    l.setLineWidth(width);
    return l;
}

// The line record is set before the ellipse record, and calcVertexList then builds every list from
// both.
std::unique_ptr<Ellipse> makeEllipse(const PropertyEllipse& e,
                                     PropertyLine::ELineType type = PropertyLine::LineNone,
                                     double lw = 2.0)
{
    auto o = std::make_unique<Ellipse>();
    o->setPropertyLine(lineRecord(type, lw));
    o->setPropertyEllipse(e);
    o->calcVertexList();
    return o;
}

// Distance from the origin in the xy plane; z is dropped.
float radius(const glmx::vertex3& v)
{
    return glm::length(glm::vec2(v.vertex));
}

// The fill radius, read from the first outer point of a whole ellipse.
float fillRadius(Ellipse& e)
{
    // Element 0 is the centre and angle 0 points straight up ((0, 5) for a 10 x 10 ellipse), so
    // element 1's y equals the fill's vertical radius.
    return e.triangleStrip().at(1).vertex.y;
}

} // namespace

TEST(EllipseTest, NewEllipseIsNamedAfterItsIdAndUnbuilt)
{
    Ellipse e;
    EXPECT_EQ(e.type(), ObjectEllipse);
    EXPECT_EQ(e.typeName(), "Ellipse");
    // Before calcVertexList runs, no ring exists yet.
    EXPECT_EQ(e.propertyObject().name, "Ellipse " + std::to_string(e.id()));
    EXPECT_TRUE(e.selectionVertexList().empty());
}

TEST(EllipseTest, WholeEllipseWithoutLineIsAFanStripAndAFullRing)
{
    auto e = makeEllipse(ellipseRecord(10, 10));
    const std::vector<glmx::vertex3> fill = e->triangleStrip();
    // 202 points are 101 pairs, one per step of 3.6 degrees from 0 to 360 inclusive; each pair is
    // an inner point followed by an outer point.
    ASSERT_EQ(fill.size(), 202u);
    EXPECT_EQ(fill[0].vertex, glm::vec3(0, 0, 0));
    EXPECT_EQ(fill[1].vertex, glm::vec3(0, 5, 0));
    // Angle 90 (step 25) is the right point.
    EXPECT_NEAR(fill[51].vertex.x, 5.0f, 1e-5);
    EXPECT_NEAR(fill[51].vertex.y, 0.0f, 1e-5);
    // With no inner ellipse, every inner point of the strip is the centre.
    for (size_t i = 0; i < fill.size(); i += 2)
        EXPECT_EQ(fill[i].vertex, glm::vec3(0, 0, 0));

    const std::vector<glmx::vertex3> ring = e->selectionVertexList();
    ASSERT_EQ(ring.size(), 101u);
    EXPECT_EQ(ring[0].vertex, glm::vec3(0, 5, 0));
    // Point 100 lies at 360 degrees, back on the start at (0, 5), so the ring is closed.
    EXPECT_NEAR(ring[100].vertex.x, 0.0f, 1e-5);
    EXPECT_NEAR(ring[100].vertex.y, 5.0f, 1e-5);
    // LineNone builds no outline strip.
    EXPECT_TRUE(e->outlineTriangleStrip().empty());
    EXPECT_NEAR(e->width(), 10.0, 1e-4);
    EXPECT_NEAR(e->height(), 10.0, 1e-4);
    // Used as a mask, the ellipse still has its outline.
    const std::vector<glmx::vertex3> mask = e->outerVertexList();
    ASSERT_EQ(mask.size(), 101u);
    EXPECT_EQ(mask[37].vertex, ring[37].vertex);
}

TEST(EllipseTest, LineInsetsTheFillAndRunsFromThereToTheOuterEdge)
{
    auto e = makeEllipse(ellipseRecord(10, 10), PropertyLine::LineSolid, 2);
    const std::vector<glmx::vertex3> fill = e->triangleStrip();
    ASSERT_EQ(fill.size(), 202u);
    // A line of width 2 pulls the fill in from radius 5 to 5 - 2 = 3.
    for (size_t i = 1; i < fill.size(); i += 2)
        EXPECT_NEAR(radius(fill[i]), 3.0f, 1e-5);

    const std::vector<glmx::vertex3> line = e->outlineTriangleStrip();
    ASSERT_EQ(line.size(), 202u);
    for (size_t i = 0; i < line.size(); i += 2) {
        EXPECT_NEAR(radius(line[i]), 3.0f, 1e-5);
        EXPECT_NEAR(radius(line[i + 1]), 5.0f, 1e-5);
        // Both points of a pair share one stipple position, so the pattern runs across the line's
        // width.
        EXPECT_EQ(line[i].position, line[i + 1].position);
    }
    // The stipple position runs along the inner edge: a circle of radius 3.
    EXPECT_EQ(line[0].position, 0.0f);
    // 2 * pi * 3 is about 18.85 at the end of the sector.
    EXPECT_NEAR(line[201].position, 2 * M_PI * 3, 0.01);
    // The mask and the box are the full outer ellipse, line included.
    EXPECT_EQ(e->outerVertexList().size(), 101u);
    EXPECT_NEAR(e->width(), 10.0, 1e-4);

    // A line wider than the radius fills to the centre instead of crossing it.
    auto thick = makeEllipse(ellipseRecord(10, 10, 0, 0, 0, 90), PropertyLine::LineSolid, 8);
    for (const glmx::vertex3& v : thick->triangleStrip())
        EXPECT_EQ(radius(v), 0.0f);
    // The line of width 8 gives 5 - 8 = -3, taken as 0, so the fill is a point. The outline then
    // runs from the centre to radius 5, and the quarter sector ends at 90 degrees, at (5, 0).
    EXPECT_NEAR(thick->outlineTriangleStrip()[201].vertex.x, 5.0f, 1e-5);
    EXPECT_EQ(radius(thick->outlineTriangleStrip()[200]), 0.0f);
}

// Angles run clockwise from straight up; when a2 < a1 the sector wraps past 360. E.g. 90 to 0
// covers 270 degrees, so the middle pair sits at 90 + 135 = 225 degrees: (5 sin 225, 5 cos 225) =
// (-3.54, -3.54).
TEST(EllipseTest, SectorsRunClockwiseFromTheFirstAngle)
{
    const struct
    {
        const char* name;
        PropertyEllipse record;
        glm::vec2 firstOuter, middleOuter, lastOuter, firstInner;
    } cases[] = {
        {"three quarters through the bottom", ellipseRecord(10, 10, 0, 0, 90, 0), {5, 0},
         {-3.535534f, -3.535534f}, {0, 5}, {0, 0}},
        {"through the top", ellipseRecord(20, 10, 0, 0, 270, 90), {-10, 0}, {0, 5}, {10, 0}, {0, 0}},
        {"ring sector", ellipseRecord(20, 10, 10, 4, 90, 180), {10, 0}, {7.071068f, -3.535534f},
         {0, -5}, {5, 0}},
        {"one ray", ellipseRecord(10, 10, 0, 0, 45, 45), {3.535534f, 3.535534f},
         {3.535534f, 3.535534f}, {3.535534f, 3.535534f}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = makeEllipse(c.record);
        const std::vector<glmx::vertex3> fill = e->triangleStrip();
        ASSERT_EQ(fill.size(), 202u);
        const auto near = [](const glmx::vertex3& v, glm::vec2 p) {
            EXPECT_NEAR(v.vertex.x, p.x, 1e-4);
            EXPECT_NEAR(v.vertex.y, p.y, 1e-4);
        };
        near(fill[1], c.firstOuter);
        near(fill[101], c.middleOuter);
        near(fill[201], c.lastOuter);
        near(fill[0], c.firstInner);
        // The ring ignores the sector.
        EXPECT_EQ(e->selectionVertexList().size(), 101u);
    }
}

TEST(EllipseTest, EditNodesSitOnTheAnglesAndTheInnerEllipse)
{
    auto e = makeEllipse(ellipseRecord(100, 50, 40, 20, 90, 180));
    const std::vector<EditNode> nodes = e->editNodes();
    ASSERT_EQ(nodes.size(), 4u);
    // Node 1 lies on the outer edge at a1 (90 degrees: (50, 0)) and node 2 at a2 (180 degrees: (0,
    // -25)); nodes 3 and 4 lie at the top (0, 10) and right (20, 0) of the 40 x 20 inner ellipse.
    const glm::vec2 at[4] = {{50, 0}, {0, -25}, {0, 10}, {20, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nodes[i].id, i + 1);
        EXPECT_EQ(nodes[i].type, 0);
        EXPECT_TRUE(nodes[i].visible);
        EXPECT_NEAR(nodes[i].position.x, at[i].x, 1e-4);
        EXPECT_NEAR(nodes[i].position.y, at[i].y, 1e-4);
        // w is 1, so the node positions are points in homogeneous coordinates.
        EXPECT_EQ(nodes[i].position.w, 1.0f);
    }
}

// Node 1 sets a1 and node 2 sets a2 to the pointer's angle; node 3 sets the inner height to twice
// the pointer's y, and node 4 the inner width to twice its x. Both are clamped to 0 and to the
// outer size.
TEST(EllipseTest, NodeMovesSetTheAnglesAndTheInnerSize)
{
    const struct
    {
        const char* name;
        int node;
        double lx, ly;
        bool keepAspect;
        double a1, a2, wi, hi;
    } cases[] = {
        {"node 1 to the left", 1, -10, 0, false, 270, 360, 0, 0},
        {"node 1 to the right", 1, 10, 0, false, 90, 360, 0, 0},
        {"node 2 to the bottom", 2, 0, -10, false, 0, 180, 0, 0},
        {"node 3", 3, 0, 10, false, 0, 360, 0, 20},
        {"node 3 with ctrl", 3, 0, 10, true, 0, 360, 70, 20},
        {"node 3 beyond the height", 3, 0, 40, true, 0, 360, 100, 50},
        {"node 3 below the centre", 3, 0, -10, false, 0, 360, 0, 0},
        {"node 4", 4, 30, 0, false, 0, 360, 60, 0},
        {"node 4 with ctrl stops the height at 0", 4, 20, 0, true, 0, 360, 40, 0},
        {"node 4 with ctrl", 4, 40, 0, true, 0, 360, 80, 30},
        {"node 4 beyond the width", 4, 80, 0, false, 0, 360, 100, 0},
        {"node 0", 0, 10, 10, true, 0, 360, 0, 0},
        {"node 5", 5, 10, 10, true, 0, 360, 0, 0},
        {"node -1", -1, 10, 10, true, 0, 360, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = makeEllipse(ellipseRecord(100, 50));
        e->moveTo(100, 200);
        double outX = -7, outY = -7;
        // The pointer is given in world coordinates, so the local offset is added to the object's
        // position (100, 200). Every case returns false and leaves the output pair untouched.
        EXPECT_FALSE(e->editMoveNode(1, c.node, c.lx + 100, c.ly + 200, outX, outY, false, c.keepAspect));
        EXPECT_EQ(outX, -7);
        EXPECT_EQ(outY, -7);
        const PropertyEllipse r = e->propertyEllipse();
        EXPECT_NEAR(r.a1, c.a1, 1e-4);
        EXPECT_NEAR(r.a2, c.a2, 1e-4);
        EXPECT_NEAR(r.widthInner, c.wi, 1e-4);
        EXPECT_NEAR(r.heightInner, c.hi, 1e-4);
        EXPECT_NEAR(e->width(), 100, 1e-3);
    }

    // Through a quarter turn: local (-10, 0) lies at (0, -10).
    auto turned = makeEllipse(ellipseRecord(100, 50));
    turned->rotate(0, 0, 90);
    double ox = 0, oy = 0;
    turned->editMoveNode(1, 1, 0, -10, ox, oy, false, false);
    // Local (-10, 0) lies at 270 degrees, so the fill now starts at the left edge, x = -50.
    EXPECT_NEAR(turned->propertyEllipse().a1, 270, 1e-3);
    EXPECT_NEAR(turned->triangleStrip()[1].vertex.x, -50, 1e-3);

    // A flattened matrix has no inverse: nothing changes.
    auto flat = makeEllipse(ellipseRecord(100, 50));
    PropertyObject o = flat->propertyObject();
    // Zeroing the first column makes the matrix singular.
    o.matrix[0] = glm::vec4(0.0f);
    o.setChangedProp(PropertyObject::ChangedMatrix);
    flat->setPropertyObject(o);
    flat->editMoveNode(1, 3, 0, 10, ox, oy, false, true);
    EXPECT_EQ(flat->propertyEllipse().heightInner, 0.0);
    EXPECT_EQ(flat->propertyEllipse().widthInner, 0.0);
}

TEST(EllipseTest, AngleChangesRebuildOnlyBeyondTheHysteresis)
{
    // A line width step of 0.2 alone does not rebuild, so the fill radius
    // shows whether a later record marked the lists stale.
    auto e = makeEllipse(ellipseRecord(10, 10), PropertyLine::LineSolid, 2);
    PropertyLine wider = e->propertyLine();
    wider.setLineWidth(2.2);
    e->setPropertyLine(wider);
    EXPECT_FLOAT_EQ(fillRadius(*e), 3.0f);

    // Both angles lie close to the last compared 0 and 360, and with no changed bits the 99 x 99
    // size is not taken.
    PropertyEllipse nothing = ellipseRecord(99, 99, 0, 0, 0.2, 359.9);
    nothing.setChangedProp(0);
    e->setPropertyEllipse(nothing);
    EXPECT_FLOAT_EQ(fillRadius(*e), 3.0f);

    // Angles far from the last compared ones rebuild, though the mask keeps
    // the object's own angles.
    PropertyEllipse far = ellipseRecord(99, 99, 0, 0, 10, 360);
    far.setChangedProp(0);
    e->setPropertyEllipse(far);
    // The rebuild also picks up the pending line width 2.2: 5 - 2.2 = 2.8, still measured at angle
    // 0 because the stored a1 stays 0.
    EXPECT_NEAR(fillRadius(*e), 2.8f, 1e-5);
    EXPECT_EQ(e->propertyEllipse().a1, 0.0);
    EXPECT_EQ(e->propertyEllipse().width, 10.0);

    // Any geometry bit rebuilds, whatever the angles.
    PropertyEllipse height = ellipseRecord(10, 12, 0, 0, 10, 360);
    height.setChangedProp(PropertyEllipse::ChangedHeight);
    e->setPropertyEllipse(height);
    // The half height becomes 6, so the fill radius is 6 - 2.2 = 3.8.
    EXPECT_NEAR(fillRadius(*e), 3.8f, 1e-5);
}

TEST(EllipseTest, RunTimePickTestsTheFullOuterRing)
{
    // A ring sector: the hit test still covers the whole outer ellipse.
    auto e = makeEllipse(ellipseRecord(10, 10, 6, 6, 0, 90));
    const struct
    {
        const char* name;
        double x, y;
        bool hit;
        // fx and fy place the point in the 10 x 10 box, e.g. y -4.9 gives (-4.9 + 5) / 10 = 0.01.
        // The angle is measured clockwise from straight up, and all three are written even on a
        // miss.
        double fx, fy, angle;
    } cases[] = {
        {"centre, inside the hole", 0, 0, true, 0.5, 0.5, 0},
        {"straight below the centre", 0, -4.9, true, 0.5, 0.01, 180},
        {"straight below the ellipse", 0, -6, false, 0.5, -0.1, 180},
        {"straight above the ellipse", 0, 6, false, 0.5, 1.1, 0},
        {"left, outside the sector", -4, 0, true, 0.1, 0.5, 270},
        {"beyond the diagonal", 3.6, 3.6, false, 0.86, 0.86, 45},
        {"inside the diagonal", 3.5, 3.5, true, 0.85, 0.85, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double fx = -1, fy = -1, angle = -1;
        EXPECT_EQ(e->pickRun(c.x, c.y, fx, fy, angle), c.hit);
        EXPECT_NEAR(fx, c.fx, 1e-6);
        EXPECT_NEAR(fy, c.fy, 1e-6);
        EXPECT_NEAR(angle, c.angle, 1e-6);
    }
}

TEST(EllipseTest, CreateDragsAWholeEllipse)
{
    const struct
    {
        const char* name;
        double x, y;
        bool shift, control;
        double w, h, cx, cy;
    } cases[] = {
        {"shift grows from the centre", 10, -4, true, false, 20, 8, 0, 0},
        {"shift and control", 10, -4, true, true, 20, 20, 0, 0},
        {"press point is a corner", -10, 4, false, false, 10, 4, -5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A preset ring sector and a turned matrix do not survive a creation.
        auto e = makeEllipse(ellipseRecord(30, 30, 10, 10, 90, 180));
        e->rotate(0, 0, 30);
        EXPECT_EQ(e->create(event(0, 0, 0)), 1);
        EXPECT_EQ(e->matrix(), glm::mat4(1.0f));
        // With shift the drag point is a half extent from the press point: (10, -4) gives 20 x 8.
        // Adding control makes both sides the larger, 20.
        EXPECT_EQ(e->create(event(3, c.x, c.y, c.shift, c.control)), 1);
        const PropertyEllipse r = e->propertyEllipse();
        EXPECT_DOUBLE_EQ(r.width, c.w);
        EXPECT_DOUBLE_EQ(r.height, c.h);
        EXPECT_EQ(r.widthInner, 0.0);
        EXPECT_EQ(r.heightInner, 0.0);
        EXPECT_EQ(r.a1, 0.0);
        EXPECT_EQ(r.a2, 360.0);
        EXPECT_DOUBLE_EQ(e->x(), c.cx);
        EXPECT_DOUBLE_EQ(e->y(), c.cy);
        EXPECT_NEAR(e->width(), c.w, 1e-4);
        EXPECT_NEAR(e->height(), c.h, 1e-4);
        // Event type 2 ends the creation (result 2); a later type 3 event is still answered with 2
        // and leaves the size as it was.
        EXPECT_EQ(e->create(event(2, c.x, c.y)), 2);
        EXPECT_EQ(e->create(event(3, 100, 100)), 2);
        EXPECT_DOUBLE_EQ(e->propertyEllipse().width, c.w);
    }
}

TEST(EllipseTest, ZeroSizeAfterAPressHasZeroTextureCoordinates)
{
    for (const auto type : {PropertyLine::LineNone, PropertyLine::LineSolid}) {
        SCOPED_TRACE(type);
        Ellipse e;
        e.setPropertyLine(lineRecord(type, 2));
        // After only the first event the object is 0 x 0, yet the lists are still built at full
        // length.
        EXPECT_EQ(e.create(event(0, 3, 4)), 1);
        EXPECT_EQ(e.width(), 0.0);
        const std::vector<glmx::vertex3> fill = e.triangleStrip();
        ASSERT_EQ(fill.size(), 202u);
        EXPECT_TRUE(allFinite(fill));
        EXPECT_TRUE(allFinite(e.outlineTriangleStrip()));
        for (const glmx::vertex3& v : fill)
            EXPECT_EQ(v.uv, glm::vec2(0.0f));
        double fx = -1, fy = -1, angle = -1;
        EXPECT_FALSE(e.pickRun(0, 0, fx, fy, angle));
        // In a zero-size box, fx and fy come out 0 instead of dividing by the box size.
        EXPECT_EQ(fx, 0.0);
        EXPECT_EQ(fy, 0.0);
    }
}

TEST(EllipseTest, TextureCoordinatesSpanTheObjectBox)
{
    auto e = makeEllipse(ellipseRecord(20, 10), PropertyLine::LineSolid, 1);
    std::vector<glmx::vertex3> fill = e->triangleStrip();
    // The inset fill (top at y 4) maps into the full 20 x 10 box.
    EXPECT_NEAR(fill[0].uv.x, 0.5, 1e-6);
    EXPECT_NEAR(fill[0].uv.y, 0.5, 1e-6);
    // The inset top point (0, 4) maps against the full box height 10: (5 - 4) / 10 = 0.1.
    EXPECT_NEAR(fill[1].uv.y, 0.1, 1e-6);

    // After a quarter turn the box is 10 x 20: the coordinates follow it.
    e->rotate(0, 0, 90);
    fill = e->triangleStrip();
    EXPECT_NEAR(fill[1].uv.x, 0.5, 1e-6);
    // The point keeps its local position (0, 4) while the box sizes swap to 10 x 20: u = (0 + 5) /
    // 10 = 0.5, v = (10 - 4) / 20 = 0.3.
    EXPECT_NEAR(fill[1].uv.y, 0.3, 1e-6);
}

TEST(EllipseTest, GeometricEditsBakeTheScaleIntoTheRecord)
{
    {
        SCOPED_TRACE("resize");
        auto e = makeEllipse(ellipseRecord(100, 50, 40, 20));
        // Resizing scales the inner sizes by the same factors, 40 * 2 = 80 and 20 / 2 = 10, and
        // then resets the matrix scale to 1.
        e->resize(200, 25);
        const PropertyEllipse r = e->propertyEllipse();
        EXPECT_NEAR(r.width, 200, 1e-3);
        EXPECT_NEAR(r.widthInner, 80, 1e-3);
        EXPECT_NEAR(r.height, 25, 1e-3);
        EXPECT_NEAR(r.heightInner, 10, 1e-3);
        EXPECT_NEAR(e->matrix()[0][0], 1.0f, 1e-6);
        EXPECT_NEAR(e->width(), 200, 1e-3);
    }
    {
        SCOPED_TRACE("a resize drag keeps the scale in the matrix until it ends");
        auto e = makeEllipse(ellipseRecord(100, 50));
        glm::vec3 h[10];
        h[3] = {50, 25, 0};
        h[7] = {-50, -25, 0};
        e->editMoveResize(0, 3, h, 50, 25, false, false);
        // h[3] is dragged from (50, 25) to (150, 75) against the opposite corner h[7] (-50, -25),
        // giving 200 x 100. At stage 1 only the box shows this; the record is still 100 wide.
        e->editMoveResize(1, 3, h, 150, 75, false, false);
        EXPECT_NEAR(e->propertyEllipse().width, 100, 1e-4);
        EXPECT_NEAR(e->width(), 200, 1e-3);
        // Stage 2 moves the scale from the matrix into the record.
        e->editMoveResize(2, 3, h, 150, 75, false, false);
        EXPECT_NEAR(e->propertyEllipse().width, 200, 1e-3);
        EXPECT_NEAR(e->propertyEllipse().height, 100, 1e-3);
        EXPECT_NEAR(e->matrix()[0][0], 1.0f, 1e-6);
        EXPECT_NEAR(e->width(), 200, 1e-3);
    }
    {
        SCOPED_TRACE("scale about a point ends in the record");
        auto e = makeEllipse(ellipseRecord(100, 50, 10, 10));
        e->scale(0, 0, 3, 2);
        EXPECT_NEAR(e->propertyEllipse().width, 300, 1e-3);
        EXPECT_NEAR(e->propertyEllipse().heightInner, 20, 1e-3);
        EXPECT_NEAR(e->matrix()[1][1], 1.0f, 1e-6);
    }
}

TEST(EllipseTest, RuntimeActionsRestoreTheAnglesAndTheLineWidth)
{
    auto e = makeEllipse(ellipseRecord(10, 10, 0, 0, 30, 300), PropertyLine::LineSolid, 2);
    e->saveRuntimeActions();
    PropertyEllipse segment = ellipseRecord(0, 0, 0, 0, 90, 180);
    segment.setChangedProp(PropertyEllipse::ChangedA1 | PropertyEllipse::ChangedA2);
    e->setPropertyEllipse(segment);
    PropertyLine width;
    width.setChangedProp(PropertyLine::ChangedLineWidth);
    width.setLineWidth(4);
    e->setPropertyLine(width);
    // The changed bits take only the angles and the line width from these records. The fill starts
    // at 90 degrees on radius 5 - 4 = 1, so its x is 1.
    EXPECT_NEAR(e->triangleStrip()[1].vertex.x, 1.0f, 1e-5);

    e->restoreRuntimeActions();
    EXPECT_EQ(e->propertyEllipse().a1, 30.0);
    EXPECT_EQ(e->propertyEllipse().a2, 300.0);
    EXPECT_EQ(e->propertyLine().lineWidth(), 2.0);
    // Rebuilt: the fill starts at 30 degrees on radius 3.
    EXPECT_NEAR(e->triangleStrip()[1].vertex.x, 1.5f, 1e-5);
}

TEST(EllipseTest, CloneKeepsIdListsAndCopiesActions)
{
    auto e = makeEllipse(ellipseRecord(10, 10, 4, 4), PropertyLine::LineSolid, 2);
    e->actions().append(SmartPtr<Action>(new Action));
    std::unique_ptr<Object> copy(e->clone());
    auto* c = dynamic_cast<Ellipse*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id(), e->id());
    EXPECT_EQ(c->propertyObject().name, e->propertyObject().name);
    EXPECT_EQ(c->selectionVertexList().size(), 101u);
    EXPECT_EQ(c->outlineTriangleStrip().size(), 202u);
    ASSERT_EQ(c->actions().size(), 1u);
    // The action pointers differ, so each action was copied, not shared.
    EXPECT_FALSE(c->actions().front() == e->actions().front());
}

TEST(EllipseTest, SaveAndLoadRoundTripSegmentsAndRings)
{
    auto e = makeEllipse(ellipseRecord(123.456789, 50.5, 30.25, 12.5, 45.5, 270.25),
                         PropertyLine::LineSolid, 3.5);
    setRoundTripRecords(*e, "Gauge");

    Ellipse back;
    ASSERT_NO_FATAL_FAILURE(saveAndLoad(*e, "Ellipse", back));

    const PropertyEllipse a = e->propertyEllipse(), b = back.propertyEllipse();
    EXPECT_NEAR(b.width, a.width, 1e-3);
    // Width is compared with a tolerance, while the other fields must come back exactly.
    EXPECT_DOUBLE_EQ(b.height, a.height);
    EXPECT_DOUBLE_EQ(b.widthInner, a.widthInner);
    EXPECT_DOUBLE_EQ(b.heightInner, a.heightInner);
    EXPECT_DOUBLE_EQ(b.a1, a.a1);
    EXPECT_DOUBLE_EQ(b.a2, a.a2);
    EXPECT_DOUBLE_EQ(back.propertyLine().lineWidth(), 3.5);
    EXPECT_EQ(back.propertyLine().lineType(), PropertyLine::LineSolid);
    // Loading rebuilds: lists and box follow the loaded records.
    expectRoundTripRecords(back, *e, "Gauge");
    EXPECT_EQ(back.selectionVertexList().size(), 101u);
    const std::vector<glmx::vertex3> fa = e->triangleStrip(), fb = back.triangleStrip();
    ASSERT_EQ(fb.size(), fa.size());
    // Every 37th point is sampled across the 202-point strip.
    for (size_t i = 0; i < fa.size(); i += 37) {
        EXPECT_NEAR(fb[i].vertex.x, fa[i].vertex.x, 1e-3);
        EXPECT_NEAR(fb[i].vertex.y, fa[i].vertex.y, 1e-3);
    }
}

TEST(EllipseTest, LoadTakesTheChildrenInAnyOrderAndSkipsOthers)
{
    XmlDocument doc;
    // There are two Ellipse children and the later one (40 x 20) is the one kept; the Unknown
    // child and the unread FillStyle do not stop the load.
    ASSERT_TRUE(doc.readFromBuffer(
        "<Ellipse>"
        "<Object name=\"A\" x=\"1\" y=\"2\"/><Unknown width=\"999\"/>"
        "<Ellipse width=\"1\" height=\"1\"/>"
        "<Ellipse width=\"40\" height=\"20\" widthInner=\"10\" a1=\"90\" a2=\"180\"/>"
        "<FillStyle/><LineStyle lineType=\"0\"/>"
        "</Ellipse>"));
    XmlElement element = doc.root();
    Ellipse e;
    e.load(&element);
    EXPECT_EQ(e.propertyObject().name, "A");
    EXPECT_DOUBLE_EQ(e.x(), 1.0);
    EXPECT_DOUBLE_EQ(e.propertyEllipse().width, 40.0);
    EXPECT_DOUBLE_EQ(e.propertyEllipse().widthInner, 10.0);
    EXPECT_DOUBLE_EQ(e.propertyEllipse().a1, 90.0);
    EXPECT_NEAR(e.width(), 40.0, 1e-4);
    EXPECT_NEAR(e.height(), 20.0, 1e-4);

    Ellipse untouched;
    // A null element leaves the object unbuilt, with no ring.
    untouched.load(nullptr);
    EXPECT_TRUE(untouched.selectionVertexList().empty());
}
