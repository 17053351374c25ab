// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Polygon.h"
#include "support/PolygonSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quarn2D;
using QuarnTest::Point;
using QuarnTest::absolutePoints;
using QuarnTest::point;
using QuarnTest::setPoints;

namespace {

// Builds a TEvent for create(). The left argument defaults to 0, and only the handle-drawing test
// passes 1.
TEvent event(int type, double x, double y, int mode, int left = 0)
{
    TEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.mode = mode;
    e.left = left;
    return e;
}

void expectHandle(const glm::vec3& v, glm::vec3 expected)
{
    // The tolerance of 1e-2 absorbs rounded handle values such as 12.73 and -16.97.
    EXPECT_NEAR(v.x, expected.x, 1e-2);
    EXPECT_NEAR(v.y, expected.y, 1e-2);
    EXPECT_NEAR(v.z, expected.z, 1e-2);
}

// Node id of point i (the middle of its triple).
int pointNode(int i)
{
    // Point i owns nodes 3i+1 to 3i+3: its incoming handle, the point itself, and its outgoing
    // handle. Point 1, for example, has nodes 4, 5 and 6, and its point node is 5.
    return 3 * i + 2;
}

} // namespace

// create returns 1 while drawing and 2 once complete. A point is fixed at the first position and
// again on each event of type 2, which also appends a trailing copy that event 3 moves. Event 4
// drops that trailing copy.
TEST(PolygonEditTest, CreatingAPolylineAddsAPointPerClick)
{
    const glm::vec2 a(10, 20), b(70, -10);
    Polygon p;
    EXPECT_EQ(p.create(event(0, a.x, a.y, 13)), 1);
    EXPECT_EQ(p.create(event(2, a.x, a.y, 13)), 1);
    EXPECT_EQ(absolutePoints(p), (std::vector<glm::vec2>{a, a}));
    EXPECT_EQ(p.create(event(3, b.x, b.y, 13)), 1);
    EXPECT_EQ(absolutePoints(p), (std::vector<glm::vec2>{a, b}));
    EXPECT_EQ(p.create(event(2, b.x, b.y, 13)), 1);
    EXPECT_EQ(absolutePoints(p), (std::vector<glm::vec2>{a, b, b}));
    EXPECT_EQ(p.create(event(4, b.x, b.y, 13)), 2);
    EXPECT_EQ(absolutePoints(p), (std::vector<glm::vec2>{a, b}));

    EXPECT_FALSE(p.propertyPolygon().closed);
    EXPECT_EQ(p.propertyFill().fillType(), PropertyFill::FillNone);
    EXPECT_EQ(p.propertyLine().lineType(), PropertyLine::LineSolid);
    // The position is the centre of the points and the width is their span: x = (10 + 70) / 2 =
    // 40, y = (20 - 10) / 2 = 5, width = 70 - 10 = 60.
    EXPECT_DOUBLE_EQ(p.x(), 40.0);
    EXPECT_DOUBLE_EQ(p.y(), 5.0);
    EXPECT_DOUBLE_EQ(p.width(), 60.0);

    // Complete: later events change nothing.
    EXPECT_EQ(p.create(event(2, 500, 500, 13)), 2);
    EXPECT_EQ(absolutePoints(p), (std::vector<glm::vec2>{a, b}));
}

TEST(PolygonEditTest, CreationModesSetTheShape)
{
    struct Case
    {
        const char* name;
        int mode;
        bool closed;
        PropertyFill::EFillType fill;
        int pointType;
    };
    const Case cases[] = {
        {"two-point line", 12, false, PropertyFill::FillNone, 0},
        {"polyline", 13, false, PropertyFill::FillNone, 0},
        {"closed outline", 14, true, PropertyFill::FillNone, 0},
        {"filled shape", 15, true, PropertyFill::FillSolid, 0},
        {"curve", 16, false, PropertyFill::FillNone, 2},
    };
    // Every mode gets the same event sequence and must end with exactly two points. The LineNone
    // set beforehand is replaced by LineSolid during creation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon p;
        PropertyLine none;
        none.setLineType(PropertyLine::LineNone);
        p.setPropertyLine(none);
        p.create(event(0, 0, 0, c.mode));
        p.create(event(2, 0, 0, c.mode));
        p.create(event(3, 40, 0, c.mode));
        p.create(event(2, 40, 0, c.mode));
        p.create(event(3, 20, 30, c.mode));
        EXPECT_EQ(p.create(event(5, 20, 30, c.mode)), 2);
        EXPECT_EQ(p.propertyPolygon().closed, c.closed);
        EXPECT_EQ(p.propertyFill().fillType(), c.fill);
        EXPECT_EQ(p.propertyLine().lineType(), PropertyLine::LineSolid);
        const std::vector<Point> pts = p.propertyPolygon().points;
        ASSERT_EQ(pts.size(), 2u);
        for (const Point& pt : pts)
            EXPECT_EQ(pt.type, c.pointType);
    }

    // The second press of a two-point line ends it.
    Polygon line;
    line.create(event(0, 0, 0, 12));
    line.create(event(2, 0, 0, 12));
    line.create(event(3, 30, 40, 12));
    // An event of type 1 at the second point completes a mode-12 line at once, with a return of 2.
    EXPECT_EQ(line.create(event(1, 30, 40, 12)), 2);
    EXPECT_EQ(absolutePoints(line), (std::vector<glm::vec2>{{0, 0}, {30, 40}}));
}

TEST(PolygonEditTest, DraggingAfterAPressDrawsOutHandles)
{
    Polygon p;
    p.create(event(0, 0, 0, 16));
    p.create(event(2, 0, 0, 16));
    p.create(event(3, 100, 0, 16));
    // With left set, moving to (120, 30) does not move the point at (100, 0). Instead it sets the
    // outgoing handle to the offset (20, 30) and the incoming handle to its mirror.
    p.create(event(3, 120, 30, 16, 1));
    const Point last = p.propertyPolygon().points.back();
    EXPECT_EQ(last.controlOut, glm::vec3(20, 30, 0));
    EXPECT_EQ(last.controlIn, glm::vec3(-20, -30, 0));
    EXPECT_EQ(absolutePoints(p).back(), glm::vec2(100, 0));
    // The curve bends through the handles.
    EXPECT_GT(p.selectionVertexList().size(), 2u);
    // While drawing, the last point's outgoing handle shows; once complete it hides.
    EXPECT_TRUE(p.editNodes().back().visible);
    p.create(event(2, 120, 30, 16));
    p.create(event(4, 120, 30, 16));
    EXPECT_FALSE(p.editNodes().back().visible);
}

// editMoveNode takes a phase (0 starts a drag, 1 steps it), a node id and the pointer position. It
// reports the grab offset, meaning the pointer minus the node, through outX and outY.
TEST(PolygonEditTest, DraggingAPointKeepsTheGrabOffset)
{
    Polygon p;
    setPoints(p, {point(0, 0), point(100, 0), point(100, 50)});
    double outX = -1, outY = -1;
    EXPECT_FALSE(p.editMoveNode(0, 2, 5, 0, outX, outY, false, false));
    EXPECT_DOUBLE_EQ(outX, 5.0);
    EXPECT_DOUBLE_EQ(outY, 0.0);
    EXPECT_EQ(absolutePoints(p)[0], glm::vec2(5, 0));
    p.editMoveNode(1, 2, -20, -10, outX, outY, false, false);
    p.editMoveNode(2, 2, -20, -10, outX, outY, false, false);
    EXPECT_EQ(absolutePoints(p), (std::vector<glm::vec2>{{-20, -10}, {100, 0}, {100, 50}}));
    // After the point moves to (-20, -10), the centre is (-20 + 100) / 2 = 40 and the width is 100
    // - (-20) = 120. The grab offset reported at the start stays 5.
    EXPECT_DOUBLE_EQ(p.x(), 40.0);
    EXPECT_DOUBLE_EQ(p.width(), 120.0);
    EXPECT_DOUBLE_EQ(outX, 5.0);
}

// Dragging one handle moves the other according to the point type. Corner (0) and independent (1)
// leave it alone. Smooth (2) points it opposite but keeps its own length of 10. Symmetric (3)
// mirrors the dragged handle exactly.
TEST(PolygonEditTest, DraggingAHandleCouplesTheOtherByPointType)
{
    struct Case
    {
        const char* name;
        int type;
        glm::vec3 out;
    };
    const Case cases[] = {
        {"corner", 0, {10, 0, 0}},
        {"independent", 1, {10, 0, 0}},
        {"smooth keeps its length", 2, {0, -10, 0}},
        {"symmetric mirrors", 3, {0, -30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon p;
        setPoints(p, {point(-50, 0, 0), point(0, 0, c.type, {-10, 0}, {10, 0}), point(50, 0, 0)});
        double outX = 0, outY = 0;
        // Node 4 is the incoming handle of point 1, grabbed 1 unit off.
        p.editMoveNode(0, 4, -9, 0, outX, outY, false, false);
        // The grab offset is 1 because the pointer at -9 minus the handle at -10 gives 1.
        EXPECT_DOUBLE_EQ(outX, 1.0);
        p.editMoveNode(1, 4, 0, 30, outX, outY, false, false);
        const Point mid = p.propertyPolygon().points[1];
        expectHandle(mid.controlIn, {0, 30, 0});
        expectHandle(mid.controlOut, c.out);
    }

    // The outgoing handle couples the incoming one the same way.
    Polygon p;
    setPoints(p, {point(-50, 0, 0), point(0, 0, 3, {-10, 0}, {10, 0}), point(50, 0, 0)});
    double outX = 0, outY = 0;
    // Even the start phase alone moves the outgoing handle to (0, -20), and the symmetric point
    // mirrors the incoming handle to (0, 20).
    p.editMoveNode(0, 6, 0, -20, outX, outY, false, false);
    expectHandle(p.propertyPolygon().points[1].controlIn, {0, 20, 0});
}

TEST(PolygonEditTest, NodesOutOfRangeChangeNothing)
{
    Polygon p;
    setPoints(p, {point(0, 0), point(100, 0)});
    const std::vector<glm::vec2> before = absolutePoints(p);
    double outX = 7, outY = 7;
    // Two points own only nodes 1 to 6. Ids outside that range move nothing and leave outX
    // untouched at 7.
    for (int node : {-5, -1, 0, 7, 100}) {
        SCOPED_TRACE(node);
        p.editMoveNode(0, node, 33, 33, outX, outY, false, false);
        p.editMoveNode(1, node, 33, 33, outX, outY, false, false);
        EXPECT_EQ(absolutePoints(p), before);
        EXPECT_EQ(outX, 7.0);
    }

    // A drag step without its start has no working copy to adopt.
    Polygon fresh;
    setPoints(fresh, {point(0, 0), point(100, 0)});
    fresh.editMoveNode(1, 2, 33, 33, outX, outY, false, false);
    EXPECT_EQ(absolutePoints(fresh), before);
}

// editNodeSegment with kinds 0 to 3 sets the type of the selected point and rebuilds its handles.
// A handle that is too short, such as 0.5, is replaced by the default of (15, 15) for the incoming
// handle and (-15, -15) for the outgoing one.
TEST(PolygonEditTest, SettingThePointType)
{
    struct Case
    {
        const char* name;
        int kind;
        Point start;
        glm::vec3 in;
        glm::vec3 out;
    };
    const Case cases[] = {
        {"corner clears the handles", 0, point(0, 0, 2, {4, 4}, {-4, -4}), {0, 0, 0}, {0, 0, 0}},
        {"independent gets default handles", 1, point(0, 0, 0), {15, 15, 0}, {-15, -15, 0}},
        {"independent keeps long handles", 1, point(0, 0, 0, {3, 0}, {0.5f, 0}), {3, 0, 0}, {-15, -15, 0}},
        {"smooth opposes the incoming handle", 2, point(0, 0, 1, {-3, 4}, {0.5f, 0}), {-3, 4, 0},
         {12.73f, -16.97f, 0}},
        {"smooth keeps the outgoing length", 2, point(0, 0, 1, {0, 5}, {10, 0}), {0, 5, 0}, {0, -10, 0}},
        {"symmetric mirrors", 3, point(0, 0, 1, {2, 7}, {1, 1}), {2, 7, 0}, {-2, -7, 0}},
        {"symmetric defaults", 3, point(0, 0, 0, {0.5f, 0}, {9, 9}), {15, 15, 0}, {-15, -15, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon p;
        setPoints(p, {point(-60, 0), c.start, point(60, 0)});
        p.selectNode(pointNode(1), false);
        p.editNodeSegment(c.kind);
        const Point mid = p.propertyPolygon().points[1];
        EXPECT_EQ(mid.type, c.kind);
        expectHandle(mid.controlIn, c.in);
        expectHandle(mid.controlOut, c.out);
        // Unselected points keep theirs.
        EXPECT_EQ(p.propertyPolygon().points[0].type, 0);
    }
}

// Kind 4 adds a point. In every case shown, the new handles lie along the neighbouring segment at
// 0.3 of the distance to the neighbour: 0.3 × 50 = 15 for a midpoint and 0.3 × 100 = 30 for an
// end.
TEST(PolygonEditTest, AddingPoints)
{
    // On the selected segment, halfway, with handles along it.
    Polygon p;
    setPoints(p, {point(0, 0), point(100, 0)});
    p.selectSegment(1, false);
    p.editNodeSegment(4);
    ASSERT_EQ(p.propertyPolygon().points.size(), 3u);
    EXPECT_EQ(absolutePoints(p)[1], glm::vec2(50, 0));
    const Point inserted = p.propertyPolygon().points[1];
    EXPECT_EQ(inserted.type, 2);
    expectHandle(inserted.controlIn, {-15, 0, 0});
    expectHandle(inserted.controlOut, {15, 0, 0});

    // In front of a selected first point, and after a selected last point.
    Polygon front;
    setPoints(front, {point(0, 0), point(100, 0)});
    front.selectNode(pointNode(0), false);
    front.editNodeSegment(4);
    // A point added in front of the first point is placed at that point's position mirrored away
    // from its neighbour: 0 - (100 - 0) = -100.
    EXPECT_EQ(absolutePoints(front), (std::vector<glm::vec2>{{-100, 0}, {0, 0}, {100, 0}}));
    expectHandle(front.propertyPolygon().points[0].controlOut, {30, 0, 0});
    EXPECT_EQ(front.propertyPolygon().points[0].type, 2);

    Polygon back;
    setPoints(back, {point(0, 0), point(100, 0)});
    back.selectNode(pointNode(1), false);
    back.editNodeSegment(4);
    EXPECT_EQ(absolutePoints(back), (std::vector<glm::vec2>{{0, 0}, {100, 0}, {200, 0}}));
    expectHandle(back.propertyPolygon().points[2].controlIn, {-30, 0, 0});

    Polygon single;
    setPoints(single, {point(50, 50)});
    EXPECT_DOUBLE_EQ(single.x(), 50.0);
    single.selectNode(pointNode(0), false);
    single.editNodeSegment(4);
    // A lone point at (50, 50) gets a new point at (30, 30), and the outgoing handle is 0.3 × (20,
    // 20) = (6, 6).
    EXPECT_EQ(absolutePoints(single), (std::vector<glm::vec2>{{30, 30}, {50, 50}}));
    expectHandle(single.propertyPolygon().points[0].controlOut, {6, 6, 0});

    // The closing segment of a closed polygon gets its point after the last one.
    Polygon closed;
    setPoints(closed, {point(0, 0), point(100, 0), point(100, 100)}, true);
    closed.selectSegment(3, false);
    closed.editNodeSegment(4);
    ASSERT_EQ(closed.propertyPolygon().points.size(), 4u);
    // Segment 3 runs from (100, 100) back to (0, 0), so its midpoint (50, 50) is appended as index
    // 3.
    EXPECT_EQ(absolutePoints(closed)[3], glm::vec2(50, 50));
}

// Kind 5 deletes the selected point but will not remove the last remaining one. Kind 7 curves a
// segment and kind 6 straightens it. Segment n joins point n-1 to point n.
TEST(PolygonEditTest, DeletingAndReshapingSegments)
{
    Polygon p;
    setPoints(p, {point(0, 0), point(100, 0), point(100, 100)});
    p.selectNode(pointNode(1), false);
    p.editNodeSegment(5);
    EXPECT_EQ(absolutePoints(p), (std::vector<glm::vec2>{{0, 0}, {100, 100}}));

    Polygon single;
    setPoints(single, {point(5, 5)});
    single.selectNode(pointNode(0), false);
    single.editNodeSegment(5);
    EXPECT_EQ(absolutePoints(single), (std::vector<glm::vec2>{{5, 5}}));

    Polygon curve;
    setPoints(curve, {point(0, 0), point(100, 0), point(100, 100)});
    curve.selectSegment(2, false);
    curve.editNodeSegment(7);
    std::vector<Point> pts = curve.propertyPolygon().points;
    EXPECT_EQ(pts[1].type, 1);
    EXPECT_EQ(pts[2].type, 1);
    // Curving segment 2 makes both of its ends type 1, with handles at 0.3 of its length of 100
    // along the segment.
    expectHandle(pts[1].controlOut, {0, 30, 0});
    expectHandle(pts[2].controlIn, {0, -30, 0});
    curve.selectSegment(2, false);
    curve.editNodeSegment(6);
    pts = curve.propertyPolygon().points;
    EXPECT_EQ(pts[1].controlOut, glm::vec3(0));
    EXPECT_EQ(pts[2].controlIn, glm::vec3(0));

    // The closing segment reaches back to the first point.
    Polygon closed;
    setPoints(closed, {point(0, 0), point(100, 0), point(100, 100)}, true);
    closed.selectSegment(3, false);
    closed.editNodeSegment(7);
    pts = closed.propertyPolygon().points;
    expectHandle(pts[2].controlOut, {-30, -30, 0});
    expectHandle(pts[0].controlIn, {30, 30, 0});
}

// After the swap, segment 3 and node 8 (point 2) no longer exist. Every kind, including the
// unknown 99, must leave both points as they are.
TEST(PolygonEditTest, StaleSelectionsChangeNothing)
{
    // Segment 3 was selected on a closed triangle; the polygon has since
    // become an open line of two points without a rebuild.
    for (int kind : {1, 4, 5, 6, 7, 99}) {
        SCOPED_TRACE(kind);
        Polygon p;
        setPoints(p, {point(0, 0), point(100, 0), point(100, 100)}, true);
        p.selectSegment(3, false);
        p.selectNode(pointNode(2), true);
        PropertyPolygon two;
        two.points = {point(-50, 0), point(50, 0)};
        p.setPropertyPolygon(two);
        p.editNodeSegment(kind);
        const std::vector<Point> pts = p.propertyPolygon().points;
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_EQ(pts[0].type, 0);
        EXPECT_EQ(pts[1].type, 0);
        EXPECT_EQ(pts[1].controlIn, glm::vec3(0));
    }
}
