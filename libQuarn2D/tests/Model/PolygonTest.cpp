// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Polygon.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"
#include "support/PolygonSupport.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <string>

using namespace Quarn2D;
using QuarnTest::Point;
using QuarnTest::absolutePoints;
using QuarnTest::point;
using QuarnTest::setPoints;

namespace {

// 20 x 10 rectangle of corner points centred on (cx, cy).
std::vector<Point> box(float cx = 0, float cy = 0)
{
    // box(100, 50) spans x 90..110 and y 45..55, so its centre is (100, 50) and its first corner
    // lies at (-10, -5) relative to that centre.
    return {point(cx - 10, cy - 5), point(cx + 10, cy - 5), point(cx + 10, cy + 5), point(cx - 10, cy + 5)};
}

// Sums the areas of the fill triangles the tessellator returns for tessPolygon(), taking vertices
// three at a time; for the triangle (0,0), (40,0), (0,30) that is |40*30 - 0*0| / 2 = 600. An
// empty tessellation gives 0, and a tail of fewer than three vertices is skipped by the i + 2 <
// size test.
double fillArea(Polygon& polygon)
{
    const std::vector<glmx::vertex3> t = OpenGL::Tesselator::triangles(polygon.tessPolygon());
    double area = 0.0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const glm::vec3 a = t[i].vertex, b = t[i + 1].vertex, c = t[i + 2].vertex;
        // Absolute half cross product, so clockwise and counter-clockwise triangles both add
        // positive area.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
    }
    return area;
}

// Extent along y of the thick line's triangles.
float triangleSpanY(Polygon& polygon)
{
    // The first vertex overwrites both sentinels; with no triangles they stay, and the result is
    // -2e9.
    float low = 1e9f, high = -1e9f;
    for (const glmx::vertex3& v : polygon.outlineTriangles()) {
        low = std::min(low, v.vertex.y);
        high = std::max(high, v.vertex.y);
    }
    return high - low;
}

// Builds a line property with a new width and ChangedLineWidth as its changed mark, the form the
// tests hand to setPropertyLine.
PropertyLine lineWidth(double width)
{
    PropertyLine line;
    line.setLineWidth(width);
    line.setChangedProp(PropertyLine::ChangedLineWidth);
    return line;
}

} // namespace

TEST(PolygonTest, NewPolygonIsEmptyAndNamedAfterItsId)
{
    Polygon p;
    EXPECT_EQ(p.type(), ObjectPolygon);
    EXPECT_EQ(p.typeName(), "Polygon");
    // The default name joins the type name and the numeric id, e.g. id 7 gives "Polygon 7".
    EXPECT_EQ(p.propertyObject().name, "Polygon " + std::to_string(p.id()));
    EXPECT_TRUE(p.selectionVertexList().empty());
    EXPECT_TRUE(p.outerVertexList().empty());
    EXPECT_TRUE(p.maskVertexList().empty());
    EXPECT_TRUE(p.outlineTriangles().empty());
    EXPECT_TRUE(p.tessPolygon().objects.empty());
    EXPECT_TRUE(p.editNodes().empty());

    // Already complete: creation events other than a start only adopt the (empty) working copy.
    TEvent move;
    move.type = 3;
    EXPECT_EQ(p.create(move), 2);
    // With no points the recomputed box stays at zero position and zero size.
    p.calcGeometry();
    EXPECT_EQ(p.x(), 0.0);
    EXPECT_EQ(p.width(), 0.0);
}

TEST(PolygonTest, GeometryCentresOnTheOutline)
{
    Polygon p;
    // Points go in as absolute coordinates with the outline closed; the stored points end up
    // relative to the box centre, which is why the first corner reads (-10, -5).
    setPoints(p, box(100, 50), true);
    EXPECT_DOUBLE_EQ(p.x(), 100.0);
    EXPECT_DOUBLE_EQ(p.y(), 50.0);
    EXPECT_DOUBLE_EQ(p.width(), 20.0);
    EXPECT_DOUBLE_EQ(p.height(), 10.0);
    EXPECT_EQ(p.propertyPolygon().points[0].position, glm::vec3(-10, -5, 0));

    // Closed: the sampled outline returns to the first point, the mask ring once more.
    const auto sel = p.selectionVertexList();
    const auto mask = p.maskVertexList();
    // Four corners plus the repeated first point give 5 sampled vertices; the mask ring holds one
    // more, 6.
    ASSERT_EQ(sel.size(), 5u);
    ASSERT_EQ(mask.size(), 6u);
    EXPECT_EQ(sel.back().vertex, sel.front().vertex);
    EXPECT_EQ(mask.back().vertex, mask.front().vertex);
    // A closed four-point outline has four segments, the last one running from the fourth corner
    // back to the first.
    EXPECT_EQ(p.segments().size(), 4u);
    EXPECT_FALSE(p.outerVertexList().empty());
    EXPECT_EQ(p.outerVertexList().size() % 2, 0u);
}

TEST(PolygonTest, SamplingOfStraightAndCurvedSegments)
{
    Polygon straight;
    // Straight points are sampled only at both ends: 2 vertices and one segment.
    setPoints(straight, {point(0, 0), point(100, 0)});
    EXPECT_EQ(straight.selectionVertexList().size(), 2u);
    EXPECT_EQ(straight.segments().size(), 1u);

    Polygon curve;
    // Type-2 points with handles (30, 30) and (-30, 30) make a curved piece, sampled into 51
    // vertices instead of 2.
    setPoints(curve, {point(0, 0, 2, {0, 0}, {30, 30}), point(100, 0, 2, {-30, 30}, {0, 0})});
    EXPECT_EQ(curve.selectionVertexList().size(), 51u);
    // The box follows the bulge of the curve, not the end points.
    EXPECT_GT(curve.height(), 10.0);
}

TEST(PolygonTest, FillOnlyForAFillTypeAndMoreThanTwoPoints)
{
    // Right triangle with legs 40 and 30, so its fill area is 40 * 30 / 2 = 600.
    const std::vector<Point> triangle = {point(0, 0), point(40, 0), point(0, 30)};
    struct Case
    {
        const char* name;
        std::vector<Point> points;
        bool closed;
        PropertyFill::EFillType fill;
        double area;
    };
    const Case cases[] = {
        {"closed filled triangle", triangle, true, PropertyFill::FillSolid, 600.0},
        {"open triangle fills as if closed", triangle, false, PropertyFill::FillSolid, 600.0},
        {"fill type 0", triangle, true, PropertyFill::FillNone, 0.0},
        {"two points", {point(0, 0), point(40, 0)}, true, PropertyFill::FillSolid, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon p;
        setPoints(p, c.points, c.closed, c.fill);
        // A non-empty tessellation is expected exactly when the expected area is non-zero, so both
        // the presence of fill and its size are checked.
        EXPECT_EQ(p.tessPolygon().objects.empty(), c.area == 0.0);
        EXPECT_NEAR(fillArea(p), c.area, 1e-3);
    }

    // A filled polygon reduced to two points loses its fill instead of keeping a stale one.
    Polygon p;
    setPoints(p, triangle, true, PropertyFill::FillSolid);
    ASSERT_FALSE(p.tessPolygon().objects.empty());
    // Removing the third point through setPropertyPolygon leaves two points, fewer than the three
    // a fill needs.
    PropertyPolygon two = p.propertyPolygon();
    two.points.pop_back();
    p.setPropertyPolygon(two);
    EXPECT_TRUE(p.tessPolygon().objects.empty());
}

TEST(PolygonTest, TextureCoordinatesSpanTheBox)
{
    Polygon p;
    setPoints(p, box(), true, PropertyFill::FillSolid);
    bool sawCorner = false;
    for (const auto& group : p.tessPolygon().objects) {
        for (const glmx::vertex3& v : group.vertices) {
            // u maps x from -10..10 onto 0..1 and v maps y from -5..5 onto 1..0, so the corner
            // (-10, 5) gets uv (0, 0) and (10, -5) gets (1, 1).
            EXPECT_NEAR(v.uv.x, (v.vertex.x + 10.0) / 20.0, 1e-6);
            EXPECT_NEAR(v.uv.y, 1.0 - (v.vertex.y + 5.0) / 10.0, 1e-6);
            sawCorner = sawCorner || (v.vertex.x == -10.0f && v.vertex.y == 5.0f);
        }
    }
    // Requires at least one fill vertex on the corner (-10, 5), so the loop cannot pass with no
    // vertices at all.
    EXPECT_TRUE(sawCorner);

    // A box without size (as right after a creation press) gives zero, never NaN.
    PropertyObject flat = p.propertyObject();
    flat.width = 0.0;
    flat.height = 0.0;
    // Both size fields are flagged as changed so setPropertyObject takes the zero size; calcUv is
    // then called to refresh the coordinates against it.
    flat.setChangedProp(PropertyObject::ChangedWidth | PropertyObject::ChangedHeight);
    p.setPropertyObject(flat);
    p.calcUv();
    for (const auto& group : p.tessPolygon().objects)
        for (const glmx::vertex3& v : group.vertices)
            EXPECT_EQ(v.uv, glm::vec2(0.0f, 0.0f));
}

TEST(PolygonTest, EditNodesComeInTriplesPerPoint)
{
    Polygon open;
    // One point of each type: type 0 at (0, 0) with no handles, types 1 and 2 with handles 5
    // either side; the box centre is (50, 0).
    setPoints(open, {point(0, 0, 0), point(50, 0, 1, {-5, 0}, {5, 0}), point(100, 0, 2, {-5, 0}, {5, 0})});
    const std::vector<EditNode> nodes = open.editNodes();
    // Three nodes per point, a handle, the point and a handle, so 3 points give 9.
    ASSERT_EQ(nodes.size(), 9u);
    struct Expect
    {
        int type;
        int pointType;
        bool visible;
        glm::vec2 at;
        float w;
    };
    // Relative to the centre (50, 0).
    const Expect expect[9] = {
        {2, 0, false, {-50, 0}, 2}, {1, 0, true, {-50, 0}, 1}, {2, 0, false, {-50, 0}, 2},
        {2, 1, true, {-5, 0}, 2},   {1, 1, true, {0, 0}, 1},   {2, 1, true, {5, 0}, 2},
        {2, 2, true, {45, 0}, 2},   {1, 2, true, {50, 0}, 1},  {2, 2, false, {55, 0}, 2},
    };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Ids count from 1 in list order.
        EXPECT_EQ(nodes[i].id, i + 1);
        EXPECT_EQ(nodes[i].type, expect[i].type);
        EXPECT_EQ(nodes[i].pointType, expect[i].pointType);
        EXPECT_EQ(nodes[i].visible, expect[i].visible);
        EXPECT_EQ(nodes[i].position, glm::vec4(expect[i].at, 0, expect[i].w));
        // Every node's anchor is the position of the point node of its triple, index (i / 3) * 3 +
        // 1; e.g. node index 5 anchors on index 4.
        EXPECT_EQ(nodes[i].anchor, glm::vec4(nodes[(i / 3) * 3 + 1].position));
    }

    // Closed: the end handles of typed points show; a selection survives the rebuild.
    Polygon closed;
    // Types 1, 0, 1: on a closed outline the first point's leading handle and the last point's
    // trailing handle show, while the type-0 middle point keeps its handles hidden.
    setPoints(closed, {point(0, 0, 1), point(50, 0, 0), point(0, 50, 1)}, true);
    // Node id 8 is index 7 (ids start at 1), the point node of the third point; calcVertexList
    // rebuilds the nodes and the selection must still be set afterwards.
    closed.selectNode(8, false);
    closed.calcVertexList();
    const std::vector<EditNode> c = closed.editNodes();
    EXPECT_TRUE(c[0].visible);
    EXPECT_TRUE(c[8].visible);
    EXPECT_FALSE(c[3].visible);
    EXPECT_TRUE(c[7].selected);
}

TEST(PolygonTest, PickUsesTheBoxWithAMargin)
{
    Polygon p;
    setPoints(p, box(), true);
    ASSERT_DOUBLE_EQ(p.width(), 20.0);
    ASSERT_DOUBLE_EQ(p.height(), 10.0);
    // The 20 x 10 box centred at the origin reaches x ±10 and y ±5; hits up to (±20, ±15) and
    // misses at 20.5 and 15.5 show a margin of 10 on every side, with the bound itself counted
    // inside.
    EXPECT_EQ(p.pick(20, 15), 1);
    EXPECT_EQ(p.pick(-20, -15), 1);
    EXPECT_EQ(p.pick(0, 0), 1);
    EXPECT_EQ(p.pick(20.5, 0), 0);
    EXPECT_EQ(p.pick(0, 15.5), 0);

    // A polygon that cannot be edited, or is hidden, is not picked even at its centre.
    p.setEditEnabled(false);
    EXPECT_EQ(p.pick(0, 0), 0);
    EXPECT_EQ(p.pick(20, 15), 0);
    p.setEditEnabled(true);
    p.setVisibleEnabled(false);
    EXPECT_EQ(p.pick(0, 0), 0);
}

TEST(PolygonTest, PickRunGivesFractionsAndAngleWhateverTheHit)
{
    Polygon p;
    setPoints(p, box(), true, PropertyFill::FillSolid);
    // The outer vertex list is requested before picking, as each case of the next test also does.
    p.outerVertexList();
    double fx = 0, fy = 0, angle = 0;
    EXPECT_TRUE(p.pickRun(0, 0, fx, fy, angle));
    // Fractions run from 0 at the box's low edge to 1 at its high edge: x = 0 in a 20-wide box
    // centred at 0 gives (0 + 10) / 20 = 0.5.
    EXPECT_DOUBLE_EQ(fx, 0.5);
    EXPECT_DOUBLE_EQ(fy, 0.5);
    EXPECT_DOUBLE_EQ(angle, 0.0);
    // Points outside the figure report no hit, but the outputs are still written, which the angle
    // checks that follow rely on.
    EXPECT_FALSE(p.pickRun(30, 0, fx, fy, angle));
    EXPECT_FALSE(p.pickRun(0, 30, fx, fy, angle));
    // Angles around the centre: (0, -20) gives 180 and (-1, 0) gives 270 degrees, returned whether
    // or not the point hits.
    p.pickRun(0, -20, fx, fy, angle);
    EXPECT_NEAR(angle, 180.0, 1e-6);
    p.pickRun(-1, 0, fx, fy, angle);
    EXPECT_NEAR(angle, 270.0, 1e-6);
    p.pickRun(5, -2.5, fx, fy, angle);
    // (5 + 10) / 20 = 0.75 and (-2.5 + 5) / 10 = 0.25.
    EXPECT_DOUBLE_EQ(fx, 0.75);
    EXPECT_DOUBLE_EQ(fy, 0.25);

    // A horizontal line has no height: its middle, not a division by zero.
    Polygon line;
    setPoints(line, {point(0, 0), point(100, 0)});
    // Box centred at (50, 0), 100 wide and 0 high: fx = (10 + 50) / 100 = 0.6, and fy falls back
    // to 0.5 for the zero height.
    line.pickRun(10, 0.5, fx, fy, angle);
    EXPECT_DOUBLE_EQ(fx, 0.6);
    EXPECT_DOUBLE_EQ(fy, 0.5);
}

TEST(PolygonTest, PickRunHitsTheDrawnLineAndTheFill)
{
    const std::vector<Point> triangle{point(0, 0), point(40, 0), point(0, 30)};
    // The line (0,0)-(100,0) is centred at (50,0), so local x 10 lies on it and x 60 is 10 past
    // its end; y 5 clears the default line, which triangleSpanY measures as 2 wide. The triangle
    // is centred at (20,15), so local (-10,-10) is the absolute point (10,5), inside it.
    const struct
    {
        const char* name;
        std::vector<Point> points;
        bool closed;
        PropertyFill::EFillType fill;
        double x, y;
        bool hit;
    } cases[] = {
        // Local coordinates: every figure is centred on its box.
        {"on a straight line", {point(0, 0), point(100, 0)}, false, PropertyFill::FillNone, 10, 0, true},
        {"beside a straight line", {point(0, 0), point(100, 0)}, false, PropertyFill::FillNone, 10, 5, false},
        {"past the end of a straight line", {point(0, 0), point(100, 0)}, false, PropertyFill::FillNone, 60, 0,
         false},
        {"on a vertical line", {point(0, 0), point(0, 100)}, false, PropertyFill::FillNone, 0, 10, true},
        {"on a slanted line", {point(0, 0), point(100, 50)}, false, PropertyFill::FillNone, 10, 5, true},
        {"on the bend of a polyline", {point(0, 0), point(50, 50), point(100, 0)}, false,
         PropertyFill::FillNone, 0, 25, true},
        {"on the edge of an unfilled loop", box(), true, PropertyFill::FillNone, 0, 5, true},
        {"hollow middle of an unfilled loop", box(), true, PropertyFill::FillNone, 0, 0, false},
        {"middle of a filled loop", box(), true, PropertyFill::FillSolid, 0, 0, true},
        {"beside a filled loop", box(), true, PropertyFill::FillSolid, 0, 8, false},
        {"open filled triangle fills as if closed", triangle, false, PropertyFill::FillSolid, -10, -10, true},
        {"open unfilled triangle, inside", triangle, false, PropertyFill::FillNone, -10, -10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon p;
        setPoints(p, c.points, c.closed, c.fill);
        p.outerVertexList();
        double fx = 0, fy = 0, angle = 0;
        EXPECT_EQ(p.pickRun(c.x, c.y, fx, fy, angle), c.hit);
    }
}

TEST(PolygonTest, TransformationsAndMatrixEnterTheBox)
{
    Polygon p;
    setPoints(p, box(), true);
    // A 90-degree rotation appended to the object's transformation list; calcOutline folds it into
    // the box, so the 20 x 10 rectangle reports 10 x 20.
    SmartPtr<Transformation> turn(new Transformation);
    turn->setType(TransformationRotate);
    turn->setValue(90.0);
    p.transformations().append(turn);
    p.calcOutline();
    EXPECT_NEAR(p.width(), 10.0, 1e-4);
    EXPECT_NEAR(p.height(), 20.0, 1e-4);
}

TEST(PolygonTest, ResetMatrixMovesTheAxisLengthsIntoThePoints)
{
    Polygon p;
    // Point 0 has handles, so the test also checks that resetMatrix scales handle vectors, not
    // only positions.
    setPoints(p, {point(-10, 0, 1, {-1, 2}, {3, -4}), point(10, 5, 0)});
    const PropertyPolygon before = p.propertyPolygon();
    const double width = p.width();
    PropertyObject o = p.propertyObject();
    // Scales x by 2 only; after resetMatrix each position and handle vector has its x doubled and
    // y unchanged, and the matrix is back to identity.
    o.matrix = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 1.0f, 1.0f));
    o.setChangedProp(PropertyObject::ChangedMatrix);
    p.setPropertyObject(o);
    p.resetMatrix();

    const PropertyPolygon after = p.propertyPolygon();
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Point& a = before.points[i];
        const Point& b = after.points[i];
        EXPECT_EQ(b.position, glm::vec3(2 * a.position.x, a.position.y, 0));
        EXPECT_EQ(b.controlIn, glm::vec3(2 * a.controlIn.x, a.controlIn.y, 0));
        EXPECT_EQ(b.controlOut, glm::vec3(2 * a.controlOut.x, a.controlOut.y, 0));
    }
    EXPECT_EQ(p.matrix(), glm::mat4(1.0f));
    EXPECT_NEAR(p.width(), 2 * width, 0.1);
}

TEST(PolygonTest, EditsBakeTheirTransformIntoThePoints)
{
    // Resizing by dragging the right edge: the scaling moves into the points at release.
    Polygon p;
    setPoints(p, box(), true);
    glm::vec3 handles[10];
    handles[4] = {10, 0, 0};
    handles[8] = {-10, 0, 0};
    handles[9] = {0, 0, 0};
    // The first argument steps through 0, 1 and 2; dragging handle 4 from x 10 to x 30 stretches
    // the box to 40 wide while the stored points are still unchanged, so the scaling sits in the
    // matrix until the step-2 call.
    p.editMoveResize(0, 4, handles, 10, 0, false, false);
    p.editMoveResize(1, 4, handles, 30, 0, false, false);
    EXPECT_DOUBLE_EQ(p.width(), 40.0);
    EXPECT_EQ(p.propertyPolygon().points[1].position, glm::vec3(10, -5, 0));
    p.editMoveResize(2, 4, handles, 30, 0, false, false);
    EXPECT_EQ(p.matrix(), glm::mat4(1.0f));
    // After step 2 the stretch is in the points: the corner at (10, -5) moves to (30, -5), and the
    // box centre x becomes (-10 + 30) / 2 = 10.
    EXPECT_EQ(absolutePoints(p)[1], glm::vec2(30, -5));
    EXPECT_DOUBLE_EQ(p.x(), 10.0);
    EXPECT_DOUBLE_EQ(p.width(), 40.0);

    // A quarter turn about the origin: handles turn with their point.
    Polygon r;
    setPoints(r, {point(0, 0, 1, {0, 0}, {5, 0}), point(20, 0, 0)});
    // Rotating (20, 0) by 90 degrees about (0, 0) gives (0, 20), and the handle (5, 0) turns into
    // (0, 5); the line then has zero width and its centre at y 10.
    r.rotate(0, 0, 90);
    EXPECT_EQ(r.matrix(), glm::mat4(1.0f));
    const std::vector<glm::vec2> a = absolutePoints(r);
    EXPECT_NEAR(a[1].x, 0.0, 1e-4);
    EXPECT_NEAR(a[1].y, 20.0, 1e-4);
    EXPECT_NEAR(r.propertyPolygon().points[0].controlOut.y, 5.0, 1e-5);
    EXPECT_NEAR(r.width(), 0.0, 1e-4);
    EXPECT_NEAR(r.y(), 10.0, 1e-4);

    // resize maps the points only: the handle vectors stay.
    Polygon s;
    setPoints(s, {point(-10, 0, 0, {0, 0}, {5, 5}), point(10, 0, 0), point(0, 10, 0)});
    // Stretches 20 to 40 wide: the point at x -10 lands on -20, but the handle (5, 5) keeps its
    // value.
    s.resize(40, 10);
    EXPECT_EQ(s.matrix(), glm::mat4(1.0f));
    EXPECT_DOUBLE_EQ(s.width(), 40.0);
    EXPECT_EQ(absolutePoints(s)[0], glm::vec2(-20, 0));
    EXPECT_EQ(s.propertyPolygon().points[0].controlOut, glm::vec3(5, 5, 0));

    // A shear drag ends with the shear in the points and an identity matrix.
    Polygon h;
    setPoints(h, box(), true);
    glm::vec3 hs[10];
    // Handles 2 at (0, 5), 6 at (0, -5) and 9 at the centre; dragging handle 2 sideways from (0,
    // 5) to (5, 5) shears the box, which widens from 20 to 30.
    hs[2] = {0, 5, 0};
    hs[6] = {0, -5, 0};
    hs[9] = {0, 0, 0};
    h.editRotateShear(0, 2, hs, 0, 5, false, false);
    h.editRotateShear(1, 2, hs, 5, 5, false, false);
    h.editRotateShear(2, 2, hs, 5, 5, false, false);
    EXPECT_EQ(h.matrix(), glm::mat4(1.0f));
    EXPECT_NEAR(h.width(), 30.0, 1e-4);
}

TEST(PolygonTest, SmallLineWidthStepsKeepTheTriangulation)
{
    Polygon p;
    setPoints(p, {point(0, 0), point(100, 0)});
    // A fresh line measures 2 across; a step to 2.2 keeps the triangles built for 2, while a step
    // to 2.5 rebuilds them at 2.5.
    ASSERT_NEAR(triangleSpanY(p), 2.0f, 1e-4);
    p.setPropertyLine(lineWidth(2.2));
    EXPECT_NEAR(triangleSpanY(p), 2.0f, 1e-4);
    p.setPropertyLine(lineWidth(2.5));
    EXPECT_NEAR(triangleSpanY(p), 2.5f, 1e-4);

    // The comparison is with the width the line was built with: a polygon
    // loaded 10 wide must not keep that outline when its width drops near 2.
    XmlDocument doc;
    // The outer Polygon element carries the line style, the inner one the points.
    ASSERT_TRUE(doc.readFromBuffer("<Polygon><LineStyle lineWidth=\"10\"/><Polygon><Points>"
                                   "<Point x=\"0\" y=\"0\"/><Point x=\"100\" y=\"0\"/>"
                                   "</Points></Polygon></Polygon>"));
    XmlElement e = doc.root();
    Polygon wide;
    wide.load(&e);
    ASSERT_NEAR(triangleSpanY(wide), 10.0f, 1e-4);
    // Measured against the built width 10, a drop to 2.1 is large, so the outline is rebuilt at
    // 2.1 even though 2.1 lies within 0.2 of the default 2.
    wide.setPropertyLine(lineWidth(2.1));
    EXPECT_NEAR(triangleSpanY(wide), 2.1f, 1e-4);
}

TEST(PolygonTest, RuntimeActionsRestoreThePointsAndTheWidth)
{
    Polygon p;
    setPoints(p, {point(0, 0), point(100, 0)});
    // Snapshot of the points and line width that restoreRuntimeActions returns to.
    p.saveRuntimeActions();

    PropertyPolygon moved = p.propertyPolygon();
    moved.points[1].position.y = 40.0f;
    p.setPropertyPolygon(moved);
    p.setPropertyLine(lineWidth(8.0));
    // Local points run from (-50, 0) to (50, 0); raising the second to y 40 and widening to 8
    // gives a y span of about 40 plus the line width, above 45.
    EXPECT_GT(triangleSpanY(p), 45.0f);

    p.restoreRuntimeActions();
    // Second point back at its stored local position (50, 0), width back to 2, and the triangles
    // rebuilt to match.
    EXPECT_EQ(p.propertyPolygon().points[1].position, glm::vec3(50, 0, 0));
    EXPECT_DOUBLE_EQ(p.propertyLine().lineWidth(), 2.0);
    EXPECT_NEAR(triangleSpanY(p), 2.0f, 1e-4);
}

TEST(PolygonTest, SaveAndLoadRoundTrip)
{
    struct Case
    {
        const char* name;
        std::vector<Point> points;
        bool closed;
        PropertyFill::EFillType fill;
    };
    // Cases cover corners only, every point type 0 to 3 with handles including fractional ones,
    // and an open curve.
    const Case cases[] = {
        {"open corners", {point(0, 0), point(30, 10), point(60, -5)}, false, PropertyFill::FillNone},
        {"closed, every point type",
         {point(0, 0, 0), point(40, 0, 1, {-3, 1}, {4, 2}), point(40, 30, 2, {5, -5}, {-2.5f, 2.5f}),
          point(0, 30, 3, {1, 7}, {-1, -7})},
         true, PropertyFill::FillSolid},
        {"open curve", {point(0, 0, 2, {0, 0}, {10, 20}), point(50, 0, 3, {-8, 8}, {8, -8})}, false,
         PropertyFill::FillNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon source;
        PropertyLine line;
        line.setLineWidth(3.5);
        line.setColor(Color(10, 20, 30, 255));
        source.setPropertyLine(line);
        setPoints(source, c.points, c.closed, c.fill);
        // The fractional move checks that non-integer positions survive writing and reading.
        source.move(12.5, -7.25);

        XmlDocument doc;
        XmlElement root("View");
        doc.appendElement(root);
        // save puts the element into the document under root and returns it; the test frees the
        // returned object through unique_ptr.
        std::unique_ptr<XmlElement> element(source.save(&root));
        ASSERT_TRUE(element);
        EXPECT_EQ(element->name(), "Polygon");
        std::string text;
        ASSERT_TRUE(doc.writeToBuffer(text));

        XmlDocument read;
        ASSERT_TRUE(read.readFromBuffer(text));
        // The saved Polygon element is the first child of the View root.
        XmlElement saved = read.root().firstElement();
        Polygon loaded;
        loaded.load(&saved);

        const PropertyPolygon a = source.propertyPolygon();
        const PropertyPolygon b = loaded.propertyPolygon();
        EXPECT_EQ(b.closed, a.closed);
        ASSERT_EQ(b.points.size(), a.points.size());
        for (size_t i = 0; i < a.points.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(b.points[i].type, a.points[i].type);
            // The file keeps six significant digits.
            for (int k = 0; k < 3; ++k) {
                // Values here stay below 100, where six significant digits keep them within 1e-4,
                // inside the 1e-3 bound.
                EXPECT_NEAR(b.points[i].position[k], a.points[i].position[k], 1e-3);
                EXPECT_NEAR(b.points[i].controlIn[k], a.points[i].controlIn[k], 1e-3);
                EXPECT_NEAR(b.points[i].controlOut[k], a.points[i].controlOut[k], 1e-3);
            }
        }
        EXPECT_NEAR(loaded.x(), source.x(), 1e-3);
        EXPECT_NEAR(loaded.y(), source.y(), 1e-3);
        EXPECT_NEAR(loaded.width(), source.width(), 1e-4);
        EXPECT_NEAR(loaded.height(), source.height(), 1e-4);
        EXPECT_EQ(loaded.propertyObject().name, source.propertyObject().name);
        EXPECT_DOUBLE_EQ(loaded.propertyLine().lineWidth(), 3.5);
        EXPECT_TRUE(loaded.propertyLine().color() == line.color());
        EXPECT_EQ(loaded.propertyFill().fillType(), c.fill);
        EXPECT_EQ(loaded.selectionVertexList().size(), source.selectionVertexList().size());
        EXPECT_EQ(loaded.tessPolygon().objects.empty(), source.tessPolygon().objects.empty());
    }

    // Nothing to write into or read from: a diagnostic, no change.
    Polygon p;
    // A null parent gives a null element, and loading from null leaves the polygon with no points.
    EXPECT_EQ(p.save(nullptr), nullptr);
    p.load(nullptr);
    EXPECT_TRUE(p.propertyPolygon().points.empty());
}

TEST(PolygonTest, LoadSkipsUnknownChildren)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.readFromBuffer("<Polygon><Junk/><Polygon closed=\"true\"><Points>"
                                   "<Point type=\"0\" x=\"1\" y=\"2\"/><Point type=\"0\" x=\"5\" y=\"2\"/>"
                                   "<Point type=\"0\" x=\"5\" y=\"6\"/></Points></Polygon>"
                                   "<Object name=\"Roof\" x=\"100\" y=\"200\"/></Polygon>"));
    XmlElement e = doc.root();
    Polygon p;
    p.load(&e);
    // Junk is ignored; the three points span x 1..5 and y 2..6, giving width 4, and the Object
    // element supplies the name and the centre x 100.
    EXPECT_EQ(p.propertyPolygon().points.size(), 3u);
    EXPECT_TRUE(p.propertyPolygon().closed);
    EXPECT_EQ(p.propertyObject().name, "Roof");
    EXPECT_DOUBLE_EQ(p.x(), 100.0);
    EXPECT_DOUBLE_EQ(p.width(), 4.0);
    // No fill is named in the file, yet the loaded closed triangle has fill triangles.
    EXPECT_FALSE(p.tessPolygon().objects.empty());
}

TEST(PolygonTest, CloneCopiesTheGeometryAndKeepsTheId)
{
    Polygon p;
    setPoints(p, box(), true, PropertyFill::FillSolid);
    std::unique_ptr<Object> copy(p.clone());
    EXPECT_EQ(copy->id(), p.id());
    EXPECT_EQ(copy->type(), ObjectPolygon);
    EXPECT_EQ(copy->selectionVertexList().size(), p.selectionVertexList().size());
    auto* polygon = dynamic_cast<Polygon*>(copy.get());
    ASSERT_NE(polygon, nullptr);
    EXPECT_FALSE(polygon->tessPolygon().objects.empty());

    PropertyPolygon moved = polygon->propertyPolygon();
    moved.points[0].position.x = -50.0f;
    polygon->setPropertyPolygon(moved);
    // Changing the clone's points leaves the source's first corner at -10, so the two do not share
    // point storage.
    EXPECT_EQ(p.propertyPolygon().points[0].position.x, -10.0f);
}
