// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Rectangle.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"
#include "support/ShapeSupport.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Quarn2D;
using QuarnTest::allFinite;
using QuarnTest::event;
using QuarnTest::expectRoundTripRecords;
using QuarnTest::saveAndLoad;
using QuarnTest::setRoundTripRecords;

namespace {

struct Extent
{
    // Axis-aligned bounds of a vertex list in the object's local frame.
    float x0, x1, y0, y1;
};

Extent extent(const std::vector<glmx::vertex3>& list)
{
    // The bounds start inverted at ±1e30, so the first vertex sets all four. An empty list returns
    // these sentinels unchanged.
    Extent e{1e30f, -1e30f, 1e30f, -1e30f};
    for (const glmx::vertex3& v : list) {
        e.x0 = std::min(e.x0, v.vertex.x);
        e.x1 = std::max(e.x1, v.vertex.x);
        e.y0 = std::min(e.y0, v.vertex.y);
        e.y1 = std::max(e.y1, v.vertex.y);
    }
    return e;
}

// Both radii default to 0, which gives sharp corners.
PropertyRectangle rectRecord(double w, double h, double rx = 0.0, double ry = 0.0)
{
    PropertyRectangle r;
    r.width = w;
    r.height = h;
    r.radiusX = rx;
    r.radiusY = ry;
    return r;
}

PropertyLine lineRecord(PropertyLine::ELineType type, double width,
                        PropertyLine::EJointStyle joint = PropertyLine::JointBevel)
{
    // Only type, width and joint are set; the other fields keep the PropertyLine constructor
    // defaults.
    PropertyLine l;
    l.setLineType(type);
    l.setLineWidth(width);
    l.setJointStyle(joint);
    return l;
}

// A built rectangle with the given line.
std::unique_ptr<Rectangle> makeRect(double w, double h, double rx, double ry,
                                    PropertyLine::ELineType type = PropertyLine::LineNone,
                                    double lw = 2.0,
                                    PropertyLine::EJointStyle joint = PropertyLine::JointBevel)
{
    auto r = std::make_unique<Rectangle>();
    r->setPropertyLine(lineRecord(type, lw, joint));
    r->setPropertyRectangle(rectRecord(w, h, rx, ry));
    // calcVertexList is called after both records are set, so the tests read geometry built from
    // both.
    r->calcVertexList();
    return r;
}

} // namespace

TEST(RectangleTest, NewRectangleIsNamedAfterItsIdAndUnbuilt)
{
    Rectangle r;
    EXPECT_EQ(r.type(), ObjectRectangle);
    EXPECT_EQ(r.typeName(), "Rectangle");
    // The default name contains the object's id, and each new object takes the next id, so two
    // rectangles created one after the other differ by one. Before calcVertexList runs there is no
    // contour.
    EXPECT_EQ(r.propertyObject().name, "Rectangle " + std::to_string(r.id()));
    Rectangle next;
    EXPECT_EQ(next.id(), r.id() + 1);
    EXPECT_TRUE(r.selectionVertexList().empty());
}

TEST(RectangleTest, SharpRimIsTheFourCornersClosed)
{
    const auto r = makeRect(100, 50, 0, 0);
    const std::vector<glmx::vertex3> rim = r->innerVertexList();
    // The rim is centred on the origin. It starts at the top-left corner, runs clockwise and
    // repeats the first corner to close the loop: five points for four corners.
    const glm::vec2 expected[] = {{-50, 25}, {50, 25}, {50, -25}, {-50, -25}, {-50, 25}};
    ASSERT_EQ(rim.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(rim[i].vertex.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(rim[i].vertex.y, expected[i].y) << i;
    }
    // Without a line the contour is the rim and no triangles are built.
    const std::vector<glmx::vertex3> contour = r->selectionVertexList();
    ASSERT_EQ(contour.size(), 5u);
    EXPECT_EQ(contour[2].vertex, rim[2].vertex);
    EXPECT_TRUE(r->outlineTriangles().empty());
    EXPECT_DOUBLE_EQ(r->width(), 100.0);
    EXPECT_DOUBLE_EQ(r->height(), 50.0);
}

TEST(RectangleTest, RoundedRimRunsClockwiseFromTheTopEdge)
{
    const auto r = makeRect(100, 50, 10, 10);
    const std::vector<glmx::vertex3> rim = r->innerVertexList();
    // With 20 segments per quarter arc, each corner adds its two straight-edge endpoints plus 19
    // inner arc points, 21 per corner. That gives 4 × 21 + 1 closing point = 85, and an arc step
    // of 90 / 20 = 4.5 degrees.
    ASSERT_EQ(rim.size(), 85u);
    EXPECT_FLOAT_EQ(rim[0].vertex.x, -40.0f);
    EXPECT_FLOAT_EQ(rim[0].vertex.y, 25.0f);
    EXPECT_FLOAT_EQ(rim[1].vertex.x, 40.0f);
    // The first arc point is 4.5 degrees past the top of the corner circle, whose centre (40, 15)
    // is the corner moved in by the radius of 10 on both axes. 0.017453292 converts degrees to
    // radians.
    const double a = 4.5 * 0.017453292;
    EXPECT_NEAR(rim[2].vertex.x, 40.0 + 10.0 * std::sin(a), 1e-5);
    EXPECT_NEAR(rim[2].vertex.y, 15.0 + 10.0 * std::cos(a), 1e-5);
    EXPECT_EQ(rim.back().vertex, rim.front().vertex);
    // Right edge after the 19 inner arc points of the first corner.
    EXPECT_FLOAT_EQ(rim[21].vertex.x, 50.0f);
    EXPECT_FLOAT_EQ(rim[21].vertex.y, 15.0f);

    // Clockwise: the shoelace sum is negative.
    double area = 0.0;
    for (size_t i = 0; i + 1 < rim.size(); ++i)
        area += rim[i].vertex.x * rim[i + 1].vertex.y - rim[i + 1].vertex.x * rim[i].vertex.y;
    EXPECT_LT(area, 0.0);

    // The arcs stay inside the box: the leftmost point is on the left edge at -50 and the topmost
    // on the top edge at 25.
    const Extent e = extent(rim);
    EXPECT_FLOAT_EQ(e.x0, -50.0f);
    EXPECT_FLOAT_EQ(e.y1, 25.0f);
}

TEST(RectangleTest, BothRadiiMustReachTheThresholdForRounding)
{
    const struct
    {
        const char* name;
        double rx, ry;
        size_t points;
    } cases[] = {
        {"both rounded", 0.001, 0.001, 85},
        {"x too small", 0.0005, 10, 5},
        {"y too small", 10, 0.0005, 5},
        {"zero", 0, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<glmx::vertex3> rim;
        // The static overload takes the number of segments per corner as its last argument and
        // fills rim directly, with no line inset. Radii of 0.001 are enough to round the corners,
        // but 0.0005 on either radius gives the plain five-point loop.
        Rectangle::calcVertexList(100, 50, c.rx, c.ry, 20, rim);
        EXPECT_EQ(rim.size(), c.points);
    }
    std::vector<glmx::vertex3> chords;
    // With one segment per corner there are no inner arc points: each corner adds only its two
    // edge endpoints, 4 × 2 + 1 = 9.
    Rectangle::calcVertexList(100, 50, 10, 10, 1, chords);
    EXPECT_EQ(chords.size(), 9u);
}

TEST(RectangleTest, LineInsetsTheRimAndTheContourKeepsTheFullSize)
{
    const struct
    {
        const char* name;
        double w, h, r, lw;
        float rimW, rimH, boxW, boxH, firstX;
    } cases[] = {
        // Rim 96 x 46 with radii 9.6 and 9.2: starts at 9.6 - 48.
        {"inset", 100, 50, 10, 2, 96, 46, 100, 50, -38.4f},
        // The line does not fit twice across: no inset, the box grows.
        {"no inset", 50, 100, 0, 30, 50, 100, 110, 160, -25.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // When twice the line width fits in both directions, the rim is inset by the line width on
        // each side and the radii shrink in proportion. width() and height() measure the outer
        // contour, which stays at the record size. In the second case 2 × 30 exceeds 50, so the
        // rim keeps the record size and the contour grows by 30 on every side: 110 × 160.
        const auto r = makeRect(c.w, c.h, c.r, c.r, PropertyLine::LineSolid, c.lw);
        const std::vector<glmx::vertex3> rim = r->innerVertexList();
        const Extent e = extent(rim);
        EXPECT_NEAR(e.x1 - e.x0, c.rimW, 1e-4);
        EXPECT_NEAR(e.y1 - e.y0, c.rimH, 1e-4);
        EXPECT_NEAR(rim[0].vertex.x, c.firstX, 1e-4);
        EXPECT_NEAR(r->width(), c.boxW, 1e-4);
        EXPECT_NEAR(r->height(), c.boxH, 1e-4);
    }
    const auto rounded = makeRect(100, 50, 10, 10, PropertyLine::LineSolid, 2);
    // Index 21 is the top of the right edge on the inset rim: the rim top at 23 minus the shrunk
    // radius 9.2 gives 13.8.
    EXPECT_NEAR(rounded->innerVertexList()[21].vertex.y, 23.0 - 9.2, 1e-4);
}

TEST(RectangleTest, RimAndLineCarryTheRunningLength)
{
    const auto r = makeRect(100, 50, 0, 0, PropertyLine::LineSolid, 2);
    const std::vector<glmx::vertex3> rim = r->innerVertexList();
    // position holds the running length along the rim. The 96 × 46 inset rim has edges of 96, 46,
    // 96 and 46, which gives 0, 96, 142, 238 and 284.
    const float expected[] = {0, 96, 142, 238, 284};
    ASSERT_EQ(rim.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(rim[i].position, expected[i]) << i;
    // The first body triangle starts at 0 and ends one edge further on.
    const std::vector<glmx::vertex3> tri = r->outlineTriangles();
    EXPECT_FLOAT_EQ(tri[0].position, 0.0f);
    EXPECT_FLOAT_EQ(tri[2].position, 96.0f);
    // Outline vertices are plain white.
    EXPECT_EQ(tri[0].color, glm::vec4(1.0f));
}

TEST(RectangleTest, JoinStylesShapeTheCorners)
{
    const struct
    {
        const char* name;
        PropertyLine::EJointStyle joint;
        double radius;
        size_t triangles, contour;
    } cases[] = {
        // Four pieces of two body triangles each, plus the joins.
        {"bevel", PropertyLine::JointBevel, 0, 4 * 3, 4 * 2},
        {"miter", PropertyLine::JointMiter, 0, 4 * 4, 4 * 3},
        {"round", PropertyLine::JointRound, 0, 4 * 12, 4 * 10},
        {"round, small radii", PropertyLine::JointRound, 1, 84 * 12, 84 * 10},
        // Large radii: every join is a bevel, whatever the style.
        {"miter, rounded", PropertyLine::JointMiter, 10, 84 * 3, 84 * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = makeRect(100, 50, c.radius, c.radius, PropertyLine::LineSolid, 2, c.joint);
        // outlineTriangles returns three vertices per triangle, hence the factor 3. A rounded rim
        // of 85 points has 84 pieces, each with its own join, so the rounded cases multiply the
        // per-piece counts by 84 instead of 4.
        EXPECT_EQ(r->outlineTriangles().size(), 3 * c.triangles);
        EXPECT_EQ(r->selectionVertexList().size(), c.contour);
        // Whatever the join style, the outer contour spans the record, so the box stays 100 × 50.
        EXPECT_NEAR(r->width(), 100.0, 1e-3);
        EXPECT_NEAR(r->height(), 50.0, 1e-3);
    }

    // A miter reaches the sharp corner exactly; a bevel cuts it.
    const auto miter = makeRect(100, 50, 0, 0, PropertyLine::LineSolid, 2, PropertyLine::JointMiter);
    // With the rim inset by 2, the outer point of the miter at contour index 2 lands on the
    // record's corner (50, 25).
    EXPECT_NEAR(miter->selectionVertexList()[2].vertex.x, 50.0f, 1e-4);
    EXPECT_NEAR(miter->selectionVertexList()[2].vertex.y, 25.0f, 1e-4);
    const auto round = makeRect(100, 50, 0, 0, PropertyLine::LineSolid, 2, PropertyLine::JointRound);
    for (const glmx::vertex3& v : round->selectionVertexList()) {
        // Arc points of the top-right corner lie on the circle around (48, 23).
        if (v.vertex.x > 48.0f && v.vertex.y > 23.0f) {
            EXPECT_NEAR(std::hypot(v.vertex.x - 48.0f, v.vertex.y - 23.0f), 2.0, 1e-4);
        }
    }
}

TEST(RectangleTest, MiterOnNearlyParallelEdgesFallsBackToBevel)
{
    // Radii just above the rounding threshold: the arc pieces are so short
    // that their offset lines count as parallel.
    const auto r = makeRect(100, 50, 0.002, 0.002, PropertyLine::LineSolid, 2, PropertyLine::JointMiter);
    const std::vector<glmx::vertex3> contour = r->selectionVertexList();
    const std::vector<glmx::vertex3> tri = r->outlineTriangles();
    // Finite coordinates show the nearly parallel offset lines were not intersected. The bounds 47
    // and 22 used below lie one unit inside the rim's 48 and 23.
    ASSERT_TRUE(allFinite(contour));
    ASSERT_TRUE(allFinite(tri));
    // Nothing of the line reaches in towards the centre.
    for (const glmx::vertex3& v : tri)
        EXPECT_TRUE(std::fabs(v.vertex.x) > 47.0f || std::fabs(v.vertex.y) > 22.0f)
            << v.vertex.x << ", " << v.vertex.y;
    EXPECT_NEAR(r->width(), 100.0, 1e-2);
    EXPECT_NEAR(r->height(), 50.0, 1e-2);
}

TEST(RectangleTest, SmallLineWidthChangesKeepTheGeometry)
{
    auto r = makeRect(100, 50, 0, 0, PropertyLine::LineSolid, 2);
    const auto rimTop = [&r] { return extent(r->innerVertexList()).y1; };
    // With a line width of 2 the rim's top edge is 25 − 2 = 23. This value shows whether the
    // geometry has been rebuilt.
    ASSERT_FLOAT_EQ(rimTop(), 23.0f);

    PropertyLine width;
    // Only the line-width bit is set in this record's mask.
    width.setChangedProp(PropertyLine::ChangedLineWidth);
    width.setLineWidth(2.2);
    r->setPropertyLine(width);
    EXPECT_FLOAT_EQ(rimTop(), 23.0f) << "within the threshold: no rebuild";
    EXPECT_DOUBLE_EQ(r->propertyLine().lineWidth(), 2.2);

    PropertyLine type;
    type.setChangedProp(PropertyLine::ChangedLineType | PropertyLine::ChangedJointStyle);
    type.setLineType(PropertyLine::LineNone);
    type.setJointStyle(PropertyLine::JointRound);
    r->setPropertyLine(type);
    EXPECT_FLOAT_EQ(rimTop(), 23.0f) << "type and joint alone do not rebuild";

    type.setLineType(PropertyLine::LineSolid);
    r->setPropertyLine(type);
    width.setLineWidth(2.4);
    r->setPropertyLine(width);
    // The new width is compared with the width the geometry was last built with. 2.4 − 2.0 is past
    // the threshold where 2.2 − 2.0 was not, so the rim top moves to 25 − 2.4 = 22.6.
    EXPECT_NEAR(rimTop(), 22.6f, 1e-4) << "compared with 2.0, not 2.2";
}

TEST(RectangleTest, TextureCoordinatesSpanTheRecordBox)
{
    const auto r = makeRect(100, 50, 0, 0, PropertyLine::LineSolid, 2);
    const std::vector<glmx::vertex3> rim = r->innerVertexList();
    // The inset rim (-48, 23) maps into the full 100 x 50 record.
    EXPECT_NEAR(rim[0].uv.x, 0.02, 1e-6);
    EXPECT_NEAR(rim[0].uv.y, 0.04, 1e-6);
    // u runs from the left edge as (x + 50) / 100, and v from the top edge as (25 − y) / 50. The
    // rim's third point (48, −23) gives 0.98 and 0.96.
    EXPECT_NEAR(rim[2].uv.x, 0.98, 1e-6);
    EXPECT_NEAR(rim[2].uv.y, 0.96, 1e-6);
}

TEST(RectangleTest, ZeroSizeAfterAPressHasZeroTextureCoordinates)
{
    for (const auto type : {PropertyLine::LineNone, PropertyLine::LineSolid}) {
        SCOPED_TRACE(type);
        Rectangle r;
        r.setPropertyLine(lineRecord(type, 2));
        // A press alone leaves a zero-size record at the press point, and create returns 1 while
        // creation is still in progress.
        EXPECT_EQ(r.create(event(0, 3, 4)), 1);
        EXPECT_DOUBLE_EQ(r.x(), 3.0);
        EXPECT_DOUBLE_EQ(r.y(), 4.0);
        const std::vector<glmx::vertex3> rim = r.innerVertexList();
        ASSERT_FALSE(rim.empty());
        EXPECT_TRUE(allFinite(rim));
        EXPECT_TRUE(allFinite(r.outlineTriangles()));
        // Although the box has zero size, every uv comes out as 0 rather than a non-finite value.
        for (const glmx::vertex3& v : rim)
            EXPECT_EQ(v.uv, glm::vec2(0.0f));
        double fx = -1, fy = -1, angle = -1;
        // pickRun fills its outputs with finite values even for a zero-size box.
        r.pickRun(0, 0, fx, fy, angle);
        EXPECT_TRUE(std::isfinite(fx) && std::isfinite(fy));
        if (type == PropertyLine::LineNone) {
            // The box itself has no extent.
            EXPECT_EQ(r.width(), 0.0);
            EXPECT_EQ(fx, 0.0);
            EXPECT_EQ(fy, 0.0);
        }
    }
}

TEST(RectangleTest, CreateFollowsTheDragWithModifiers)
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
        {"control makes a square at the corner", 3, -8, false, true, 8, 8, 4, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rectangle r;
        r.setPropertyLine(lineRecord(PropertyLine::LineNone, 2));
        EXPECT_EQ(r.create(event(0, 0, 0)), 1);
        // The drag starts at the origin. With shift the press point is the centre and each side is
        // twice the offset. Without shift the press point is a corner and the centre lies halfway
        // along the drag. Control makes a square from the larger offset in the drag's direction,
        // so (3, −8) gives 8 × 8 centred at (4, −4).
        EXPECT_EQ(r.create(event(3, c.x, c.y, c.shift, c.control)), 1);
        EXPECT_DOUBLE_EQ(r.propertyRectangle().width, c.w);
        EXPECT_DOUBLE_EQ(r.propertyRectangle().height, c.h);
        EXPECT_DOUBLE_EQ(r.x(), c.cx);
        EXPECT_DOUBLE_EQ(r.y(), c.cy);
        EXPECT_DOUBLE_EQ(r.width(), c.w);
        EXPECT_DOUBLE_EQ(r.height(), c.h);
        EXPECT_DOUBLE_EQ(r.x0(), 0.0);
        // The release finishes creation, and create returns 2 from then on.
        EXPECT_EQ(r.create(event(2, c.x, c.y)), 2);
        // A move after the release changes nothing.
        EXPECT_EQ(r.create(event(3, 100, 100)), 2);
        EXPECT_DOUBLE_EQ(r.propertyRectangle().width, c.w);
    }
}

TEST(RectangleTest, CreatePressResetsSizeRadiiAndMatrix)
{
    auto r = makeRect(100, 50, 10, 10);
    r->rotate(0, 0, 30);
    // A new press restarts creation: size and radii go to 0, and the earlier rotation is dropped
    // from the matrix.
    EXPECT_EQ(r->create(event(0, 5, 6)), 1);
    const PropertyRectangle rec = r->propertyRectangle();
    EXPECT_EQ(rec.width, 0.0);
    EXPECT_EQ(rec.radiusX, 0.0);
    EXPECT_EQ(rec.radiusY, 0.0);
    EXPECT_EQ(r->matrix(), glm::mat4(1.0f));
}

TEST(RectangleTest, GeometricEditsBakeTheScaleIntoTheRecord)
{
    {
        SCOPED_TRACE("resize");
        auto r = makeRect(100, 50, 10, 10);
        // resize writes the new size into the record and scales the radii with it, from 10 to 20
        // at double size, leaving the matrix at unit scale.
        r->resize(200, 100);
        EXPECT_NEAR(r->propertyRectangle().width, 200, 1e-4);
        EXPECT_NEAR(r->propertyRectangle().height, 100, 1e-4);
        EXPECT_NEAR(r->propertyRectangle().radiusX, 20, 1e-4);
        EXPECT_NEAR(r->matrix()[0][0], 1.0f, 1e-6);
        EXPECT_NEAR(r->width(), 200, 1e-3);
    }
    {
        SCOPED_TRACE("rotate keeps the record, the matrix takes the turn");
        auto r = makeRect(100, 50, 0, 0);
        // The rotation stays in the matrix. After a quarter turn matrix[0][1] is sin 90° = 1, and
        // the reported extent swaps to 50 × 100.
        r->rotate(0, 0, 90);
        EXPECT_NEAR(r->propertyRectangle().width, 100, 1e-4);
        EXPECT_NEAR(r->matrix()[0][1], 1.0f, 1e-6);
        EXPECT_NEAR(r->width(), 50, 1e-3);
        EXPECT_NEAR(r->height(), 100, 1e-3);
    }
    {
        SCOPED_TRACE("a resize drag keeps the scale in the matrix until it ends");
        auto r = makeRect(100, 50, 0, 0);
        glm::vec3 h[10];
        h[3] = {50, 25, 0};
        h[7] = {-50, -25, 0};
        // h holds the handle positions: 3 is the top-right corner and 7 the opposite corner, which
        // stays fixed. The first argument goes 0, 1, 2 across the three calls, and only the last
        // call moves the scale into the record.
        r->editMoveResize(0, 3, h, 50, 25, false, false);
        // Moving the corner from (50, 25) to (150, 75) while (−50, −25) stays fixed doubles both
        // sides: 200 × 100 centred at (50, 25).
        r->editMoveResize(1, 3, h, 150, 75, false, false);
        EXPECT_NEAR(r->propertyRectangle().width, 100, 1e-4);
        EXPECT_NEAR(r->matrix()[0][0], 2.0f, 1e-6);
        EXPECT_NEAR(r->width(), 200, 1e-3);
        r->editMoveResize(2, 3, h, 150, 75, false, false);
        EXPECT_NEAR(r->propertyRectangle().width, 200, 1e-4);
        EXPECT_NEAR(r->propertyRectangle().height, 100, 1e-4);
        EXPECT_NEAR(r->matrix()[0][0], 1.0f, 1e-6);
        EXPECT_NEAR(r->x(), 50, 1e-4);
        EXPECT_NEAR(r->width(), 200, 1e-3);
    }
    {
        SCOPED_TRACE("scale about a point ends in the record");
        auto r = makeRect(100, 50, 0, 0);
        // Scaling by 3 × 2 about the origin ends in the record as 300 × 100, with the matrix back
        // at unit scale.
        r->scale(0, 0, 3, 2);
        EXPECT_NEAR(r->propertyRectangle().width, 300, 1e-3);
        EXPECT_NEAR(r->propertyRectangle().height, 100, 1e-3);
        EXPECT_NEAR(r->matrix()[1][1], 1.0f, 1e-6);
    }
}

TEST(RectangleTest, RadiusNodesSitAtTheTopRightArcAndMoveTheRadii)
{
    // Node 1 sits where the top edge meets the top-right arc, (50 − rx, 25) = (40, 25). Node 2
    // sits where the right edge meets it, (50, 25 − ry) = (50, 20).
    auto r = makeRect(100, 50, 10, 5);
    const std::vector<EditNode> nodes = r->editNodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].id, 1);
    EXPECT_EQ(nodes[0].position, glm::vec4(40, 25, 0, 1));
    EXPECT_EQ(nodes[1].id, 2);
    EXPECT_EQ(nodes[1].position, glm::vec4(50, 20, 0, 1));

    const struct
    {
        const char* name;
        int node;
        double x, y;
        bool keepAspect;
        double rx, ry;
    } cases[] = {
        {"node 1", 1, 30 + 100, 25 + 200, false, 20, 5},
        {"node 1 with ctrl", 1, 30 + 100, 25 + 200, true, 20, 20},
        {"node 2", 2, 50 + 100, 12 + 200, false, 10, 13},
        {"node 2 with ctrl", 2, 50 + 100, 12 + 200, true, 13, 13},
        {"past the left half", 1, -70 + 100, 25 + 200, false, 49.99, 5},
        {"beyond the right edge", 1, 70 + 100, 25 + 200, false, 0, 5},
        {"ctrl limits each side", 2, 50 + 100, -100 + 200, true, 49.99, 24.99},
        {"other node", 3, 0, 0, false, 10, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = makeRect(100, 50, 10, 5);
        // The object is moved by (100, 200), so each case adds that offset to a local point. Node
        // 1 sets rx = 50 − x and node 2 sets ry = 25 − y; with keepAspect the other radius takes
        // the same value. Each radius is clamped to 0 below and to just under half its side above,
        // 49.99 or 24.99. Node 3 is neither radius node, so nothing changes.
        o->moveTo(100, 200);
        double outX = -7, outY = -7;
        // editMoveNode returns false for the radius nodes and leaves outX and outY unwritten.
        EXPECT_FALSE(o->editMoveNode(1, c.node, c.x, c.y, outX, outY, false, c.keepAspect));
        EXPECT_EQ(outX, -7);
        EXPECT_NEAR(o->propertyRectangle().radiusX, c.rx, 1e-4);
        EXPECT_NEAR(o->propertyRectangle().radiusY, c.ry, 1e-4);
    }

    // Through a turned matrix: the point is mapped into the object's frame.
    auto turned = makeRect(100, 50, 10, 5);
    turned->rotate(0, 0, 90);
    double ox = 0, oy = 0;
    // Local (30, 25) lies at (-25, 30) after a quarter turn.
    turned->editMoveNode(1, 1, -25, 30, ox, oy, false, false);
    EXPECT_NEAR(turned->propertyRectangle().radiusX, 20, 1e-4);
    // pickNode finds node 1 at its new place. A radius of 20 puts it at local (30, 25), which is
    // world (−25, 30), one unit from the probe, within the tolerance of 1.0.
    EXPECT_EQ(turned->pickNode(-25, 31, 1.0), 1);

    // A flattened matrix has no inverse: the radii stay as they were.
    auto flat = makeRect(100, 50, 10, 5);
    PropertyObject o = flat->propertyObject();
    o.matrix[0] = glm::vec4(0.0f);
    o.setChangedProp(PropertyObject::ChangedMatrix);
    flat->setPropertyObject(o);
    flat->editMoveNode(1, 1, 30, 25, ox, oy, false, true);
    EXPECT_EQ(flat->propertyRectangle().radiusX, 10.0);
    EXPECT_EQ(flat->propertyRectangle().radiusY, 5.0);
}

TEST(RectangleTest, RunTimePickTestsTheContourAndAlwaysWritesTheOutputs)
{
    // Radii of 20 round the corners enough that (49, 24) lies outside the arc centred at (30, 5):
    // it is √(19² + 19²) ≈ 26.9 from that centre.
    const auto r = makeRect(100, 50, 20, 20);
    const struct
    {
        const char* name;
        double x, y;
        bool hit;
        double fx, fy, angle;
    } cases[] = {
        {"centre", 0, 0, true, 0.5, 0.5, 0},
        {"rounded corner is outside", 49, 24, false, 0.99, 0.98, 63.9046},
        {"below", 0, -20, true, 0.5, 0.1, 180},
        {"left", -25, 0, true, 0.25, 0.5, 270},
        {"far outside", 200, 0, false, 2.5, 0.5, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double fx = -1, fy = -1, angle = -1;
        // fx and fy are the point's fractions of the 100 × 50 box, (x + 50) / 100 and (y + 25) /
        // 50, without clamping, so (200, 0) gives 2.5. angle is in degrees, measured clockwise
        // from straight up: right is 90, down 180, left 270, and (49, 24) gives atan2(49, 24) ≈
        // 63.9. The outputs are written on a miss as well as a hit.
        EXPECT_EQ(r->pickRun(c.x, c.y, fx, fy, angle), c.hit);
        EXPECT_NEAR(fx, c.fx, 1e-9);
        EXPECT_NEAR(fy, c.fy, 1e-9);
        EXPECT_NEAR(angle, c.angle, 1e-3);
    }
}

TEST(RectangleTest, RuntimeActionsRestoreTheLineWidth)
{
    auto r = makeRect(100, 50, 0, 0, PropertyLine::LineSolid, 2);
    // saveRuntimeActions records the current line. The later change to width 10 moves the rim top
    // to 25 − 10 = 15. restoreRuntimeActions brings the width back and rebuilds the geometry, so
    // the rim top returns to 23.
    r->saveRuntimeActions();
    PropertyLine width;
    width.setChangedProp(PropertyLine::ChangedLineWidth);
    width.setLineWidth(10);
    r->setPropertyLine(width);
    EXPECT_FLOAT_EQ(extent(r->innerVertexList()).y1, 15.0f);
    r->restoreRuntimeActions();
    EXPECT_DOUBLE_EQ(r->propertyLine().lineWidth(), 2.0);
    EXPECT_FLOAT_EQ(extent(r->innerVertexList()).y1, 23.0f);
}

TEST(RectangleTest, CloneKeepsIdListsAndCopiesActions)
{
    auto r = makeRect(100, 50, 10, 10, PropertyLine::LineSolid, 2);
    r->actions().append(SmartPtr<Action>(new Action));
    // clone keeps the id instead of taking a new one and carries the built geometry over. Its
    // actions are its own copies, so the first entries do not compare equal.
    std::unique_ptr<Object> copy(r->clone());
    auto* c = dynamic_cast<Rectangle*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id(), r->id());
    EXPECT_EQ(c->propertyObject().name, r->propertyObject().name);
    EXPECT_EQ(c->innerVertexList().size(), 85u);
    EXPECT_EQ(c->outlineTriangles().size(), r->outlineTriangles().size());
    ASSERT_EQ(c->actions().size(), 1u);
    EXPECT_FALSE(c->actions().front() == r->actions().front());

    // Rebuilding the clone at 10 × 10 leaves the original's 100-wide box as it was.
    c->setPropertyRectangle(rectRecord(10, 10));
    c->calcVertexList();
    EXPECT_NEAR(r->width(), 100.0, 1e-4);
}

TEST(RectangleTest, SaveAndLoadRoundTripTheRecords)
{
    auto r = makeRect(123.456789, 50.5, 7.25, 3.5, PropertyLine::LineSolid, 3.3, PropertyLine::JointRound);
    setRoundTripRecords(*r, "Door");

    Rectangle back;
    ASSERT_NO_FATAL_FAILURE(saveAndLoad(*r, "Rectangle", back));

    const PropertyRectangle a = r->propertyRectangle(), b = back.propertyRectangle();
    // 123.456789 comes back as 123.457, six significant digits as in the record tests; the other
    // values fit within six digits and come back exactly.
    EXPECT_NEAR(b.width, 123.457, 1e-9);
    EXPECT_DOUBLE_EQ(b.height, a.height);
    EXPECT_DOUBLE_EQ(b.radiusX, a.radiusX);
    EXPECT_DOUBLE_EQ(b.radiusY, a.radiusY);
    EXPECT_DOUBLE_EQ(back.propertyLine().lineWidth(), 3.3);
    EXPECT_EQ(back.propertyLine().jointStyle(), PropertyLine::JointRound);
    // Loading rebuilds: the box follows the loaded records.
    expectRoundTripRecords(back, *r, "Door");
    // 85 rim points show the radii were loaded before the rebuild.
    EXPECT_EQ(back.innerVertexList().size(), 85u);
}

TEST(RectangleTest, LoadTakesTheChildrenInAnyOrderAndSkipsOthers)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.readFromBuffer(
        "<Rectangle>"
        "<Object name=\"A\" x=\"1\" y=\"2\"/><Unknown width=\"999\"/>"
        "<Rectangle width=\"1\" height=\"1\"/><Rectangle width=\"40\" height=\"20\"/>"
        "<FillStyle/><LineStyle lineType=\"0\"/>"
        "</Rectangle>"));
    XmlElement element = doc.root();
    Rectangle r;
    // Children are matched by name, in any order. A later Rectangle child overrides an earlier
    // one, giving 40 × 20, and Unknown is skipped. load also rebuilds the geometry, so the box
    // follows the loaded record.
    r.load(&element);
    EXPECT_EQ(r.propertyObject().name, "A");
    EXPECT_DOUBLE_EQ(r.x(), 1.0);
    EXPECT_DOUBLE_EQ(r.propertyRectangle().width, 40.0);
    EXPECT_DOUBLE_EQ(r.width(), 40.0);
    EXPECT_DOUBLE_EQ(r.height(), 20.0);

    Rectangle untouched;
    // A null element leaves the constructor's record, width 10, and save with a null parent
    // returns nullptr.
    untouched.load(nullptr);
    EXPECT_DOUBLE_EQ(untouched.propertyRectangle().width, 10.0);
    EXPECT_EQ(untouched.save(nullptr), nullptr);
}
