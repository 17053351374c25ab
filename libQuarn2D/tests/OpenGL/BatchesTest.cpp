// SPDX-License-Identifier: GPL-3.0-or-later
// Batch bookkeeping without an OpenGL context: vertices, indices, render-id
// tables and the counting rules.
#include "OpenGL/GlBatchCounts.h"
#include "OpenGL/GlApi.h"
#include "OpenGL/GlFillPattern.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/GlLineStrips.h"
#include "OpenGL/GlLines.h"
#include "OpenGL/GlMask.h"
#include "OpenGL/GlPoints.h"
#include "OpenGL/GlPolyLines.h"
#include "OpenGL/GlPolygons.h"
#include "OpenGL/GlPrimitive.h"
#include "OpenGL/GlTriangle.h"
#include "OpenGL/GlTriangleFans.h"
#include "OpenGL/GlTriangleStrips.h"
#include "OpenGL/GlTriangles.h"
#include "support/GlCallCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace Quarn2D;
using namespace Quarn2D::OpenGL;

namespace {

// Tests the bookkeeping of the batches with no GL context: how vertices, restart indices and
// per-id range tables grow as shapes are added, the counting helpers, the fill pattern conversion,
// and that every render stays silent when the handler is unusable. A range is an offset and count
// in index units, plus a primitive mode. Offsets count restart indices while vertex numbers do
// not, so the two drift apart after each restarted shape. R stands for the restart index, to keep
// the expected index lists short.
constexpr uint32_t R = kRestartIndex;
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Unlike the GL test's helper, this one sets the stipple position and leaves uv at its default.
glmx::vertex3 vertex(float x, float y, float position = 0.0f, glm::vec4 color = kRed)
{
    glmx::vertex3 v;
    v.vertex = {x, y, 0.0f};
    v.position = position;
    v.color = color;
    return v;
}

// Vertex i sits at (i, i * i), so the vertices can be told apart.
std::vector<glmx::vertex3> vertices(int n)
{
    std::vector<glmx::vertex3> out;
    for (int i = 0; i < n; ++i)
        out.push_back(vertex(float(i), float(i * i)));
    return out;
}

struct Range
{
    uint32_t offset;
    uint32_t count;
    uint32_t mode;
    bool operator==(const Range& o) const { return offset == o.offset && count == o.count && mode == o.mode; }
};

std::ostream& operator<<(std::ostream& out, const Range& r)
{
    return out << "{" << r.offset << ", " << r.count << ", " << r.mode << "}";
}

// Flattens one id's entries to compare them as a whole; an unknown id gives an empty list.
std::vector<Range> ranges(const GlPolygons& batch, int id)
{
    std::vector<Range> out;
    if (const GlPolygons::ObjectInfo* info = batch.objectInfo(id))
        for (const GlPolygons::Object& o : info->objects)
            out.push_back({o.offset, o.count, o.mode});
    return out;
}

} // namespace

TEST(BatchesTest, CountingRules)
{
    // A shape of 5 indices takes 6 with its restart. Index 7 sits at byte 28, at 4 bytes per
    // index.
    EXPECT_EQ(countWithRestart(5), 6u);
    EXPECT_EQ(indexByteOffset(7), reinterpret_cast<const void*>(28));
    // The rim skips the centre: a fan at offset 10 with count 7 gives a rim at offset 11 with
    // count 6.
    const GlIndexRange rim = fanRim({10, 7});
    EXPECT_EQ(rim.offset, 11u);
    EXPECT_EQ(rim.count, 6u);
    EXPECT_EQ(packLineStipple(0x00FF), 0x00FF00FF);
    EXPECT_EQ(packLineStipple(0), 0);
    // The 16-bit pattern is repeated into both halves. 0xF001F001 has the top bit set, so the
    // value is cast before comparing.
    EXPECT_EQ(static_cast<uint32_t>(packLineStipple(0xF001)), 0xF001F001u);
}

TEST(BatchesTest, PolygonHandleShapes)
{
    GlPolygons batch;
    batch.addCircle(3, {1.0f, 2.0f, 0.0f, 1.0f}, kRed, 4.0, 10);
    // 10 segments give 12 positions: the centre, 10 ring points and the repeat of the first.
    ASSERT_EQ(batch.positions().size(), 12u);
    EXPECT_EQ(ranges(batch, 3), (std::vector<Range>{{0, 12, GL_TRIANGLE_FAN}}));
    EXPECT_EQ(batch.indices().size(), 13u);
    EXPECT_EQ(batch.indices().back(), R);
    EXPECT_EQ(batch.positions()[0], glm::vec3(1.0f, 2.0f, 0.0f));
    // The ring starts at the top and its last point repeats the first.
    EXPECT_NEAR(batch.positions()[1].x, 1.0f, 1e-5);
    EXPECT_NEAR(batch.positions()[1].y, 6.0f, 1e-5);
    EXPECT_NEAR(batch.positions()[11].x, batch.positions()[1].x, 1e-5);
    EXPECT_NEAR(batch.positions()[11].y, batch.positions()[1].y, 1e-5);
    // Clockwise with y up: the next point lies to the right of the top.
    EXPECT_GT(batch.positions()[2].x, 1.0f);

    GlPolygons square;
    square.addRectangle(0, {0.0f, 0.0f, 0.0f, 1.0f}, kRed, 2.0);
    // The centre, then the four corners at distance 2 from it, then the first corner again.
    const std::vector<glm::vec3> corners = {{0, 0, 0}, {-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}, {-2, -2, 0}};
    EXPECT_EQ(square.positions(), corners);
    EXPECT_EQ(ranges(square, 0), (std::vector<Range>{{0, 7, GL_TRIANGLE_FAN}}));
    square.addRectangleLine(0, {0.0f, 0.0f, 0.0f, 1.0f}, kRed, 2.0);
    square.addRhombus(0, {10.0f, 10.0f, 0.0f, 1.0f}, kRed, 1.0);
    square.addRhombusLine(0, {10.0f, 10.0f, 0.0f, 1.0f}, kRed, 1.0);
    square.addCircleLine(0, {0.0f, 0.0f, 0.0f, 1.0f}, kRed, 1.0, 4);
    EXPECT_EQ(ranges(square, 0), (std::vector<Range>{{0, 7, GL_TRIANGLE_FAN},
                                                     {7, 6, GL_LINE_STRIP},
                                                     {13, 7, GL_TRIANGLE_FAN},
                                                     {20, 6, GL_LINE_STRIP},
                                                     {26, 5, GL_LINE_STRIP}}));
    // Vertices number on without the restart indices: the rhombus starts at 11.
    EXPECT_EQ(square.positions()[11], glm::vec3(10, 10, 0));
    EXPECT_EQ(square.positions()[12], glm::vec3(9, 10, 0));
    EXPECT_EQ(square.positions()[13], glm::vec3(10, 11, 0));
    EXPECT_EQ(square.indices()[13], 11u);
    EXPECT_EQ(square.indices().size(), 32u);
    for (const uint32_t position : {6u, 12u, 19u, 25u, 31u})
        EXPECT_EQ(square.indices()[position], R) << position;
}

// A signed segment count that the batch would turn into a huge unsigned one
// or divide by.
TEST(BatchesTest, CirclesBelowThreeSegmentsAddNothing)
{
    // Each of these counts leaves the arrays empty and makes no table entry, for the filled circle
    // and for the outline alike.
    for (const int segments : {2, 1, 0, -1, -1000}) {
        SCOPED_TRACE(segments);
        GlPolygons batch;
        batch.addCircle(0, {0.0f, 0.0f, 0.0f, 1.0f}, kRed, 1.0, segments);
        batch.addCircleLine(0, {0.0f, 0.0f, 0.0f, 1.0f}, kRed, 1.0, segments);
        EXPECT_TRUE(batch.positions().empty());
        EXPECT_TRUE(batch.indices().empty());
        EXPECT_EQ(batch.objectInfo(0), nullptr);
    }
}

TEST(BatchesTest, PolygonListsAndRestartIndices)
{
    GlPolygons batch;
    // Two vertices cannot make a fan, so nothing is filed.
    batch.addTriangleFan(0, vertices(2));
    EXPECT_EQ(batch.objectInfo(0), nullptr);
    EXPECT_TRUE(batch.positions().empty());

    batch.addTriangles(0, vertices(6));
    batch.addTriangleFan(0, vertices(3));
    batch.addTriangleStrips(1, vertices(4));
    batch.addLine(1, {{0, 0, 0, 1}, {1, 1, 0, 1}}, kRed);
    // A single point is dropped, like the two-vertex fan.
    batch.addLine(1, {{0, 0, 0, 1}}, kRed);
    batch.addTriangleFan(2, std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 1}}, kRed);

    // Plain triangles take no restart index; the next fan follows directly.
    EXPECT_EQ(ranges(batch, 0), (std::vector<Range>{{0, 6, GL_TRIANGLES}, {6, 4, GL_TRIANGLE_FAN}}));
    EXPECT_EQ(ranges(batch, 1), (std::vector<Range>{{10, 5, GL_TRIANGLE_STRIP}, {15, 3, GL_LINE_STRIP}}));
    EXPECT_EQ(ranges(batch, 2), (std::vector<Range>{{18, 4, GL_TRIANGLE_FAN}}));
    const std::vector<uint32_t> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, R, 9, 10, 11, 12, R, 13, 14, R, 15, 16, 17, R};
    EXPECT_EQ(batch.indices(), expected);

    // Tesselated pieces keep their own primitive type.
    Tesselator::TessPolygon polygon;
    // The tesselated triangles take a restart here: 3 + R = 4 at offset 22, then the strip's 5 + R
    // = 6 at offset 26.
    polygon.objects.push_back({vertices(3), GL_TRIANGLES});
    polygon.objects.push_back({vertices(5), GL_TRIANGLE_STRIP});
    batch.addTessPolygon(3, polygon);
    EXPECT_EQ(ranges(batch, 3), (std::vector<Range>{{22, 4, GL_TRIANGLES}, {26, 6, GL_TRIANGLE_STRIP}}));

    // clearVertex empties arrays and table but keeps the single-colour mode.
    batch.setColor(kRed);
    batch.clearVertex();
    EXPECT_TRUE(batch.indices().empty());
    EXPECT_EQ(batch.objectInfo(0), nullptr);
    EXPECT_TRUE(batch.singleColor());
    batch.addTriangleFan(0, vertices(3));
    // Vertex numbering starts from 0 again after clearVertex.
    EXPECT_EQ(batch.indices(), (std::vector<uint32_t>{0, 1, 2, R}));
}

TEST(BatchesTest, PolygonVerticesTakeTheirAttributes)
{
    GlPolygons batch;
    glmx::vertex3 v = vertex(1, 2, 3, {0.1f, 0.2f, 0.3f, 0.4f});
    v.vertex.z = 9.0f;
    v.uv = {0.5f, 0.75f};
    batch.addTriangleFan(0, {v, v, v});
    // z 9 is dropped to 0, while colour and uv are kept as given.
    EXPECT_EQ(batch.positions()[0], glm::vec3(1, 2, 0));
    EXPECT_EQ(batch.colors()[0], glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(batch.textureCoordinates()[0], glm::vec2(0.5f, 0.75f));

    // Plain points without a colour take color1 at add time.
    batch.setColor({0, 1, 0, 1});
    batch.addTriangleFan(1, std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 1}});
    batch.setColor({0, 0, 1, 1});
    // Vertex 3 is the first of the second fan. It keeps the green of the time it was added, and
    // the later blue does not reach it.
    EXPECT_EQ(batch.colors()[3], glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(batch.textureCoordinates()[3], glm::vec2(0, 0));
}

TEST(BatchesTest, RunsOfVerticesAndIndices)
{
    GlTriangles triangles;
    triangles.addOutline(0, vertices(6));
    triangles.addOutline(1, vertices(3));
    // One vertex makes no outline and is not filed.
    triangles.addOutline(2, vertices(1));
    ASSERT_NE(triangles.objectInfo(0), nullptr);
    ASSERT_NE(triangles.objectInfo(1), nullptr);
    EXPECT_EQ(triangles.objectInfo(0)->first, 0u);
    EXPECT_EQ(triangles.objectInfo(0)->count, 6u);
    EXPECT_EQ(triangles.objectInfo(1)->first, 6u);
    EXPECT_EQ(triangles.objectInfo(1)->count, 3u);
    EXPECT_EQ(triangles.objectInfo(2), nullptr);
    // Points without a stipple position get 1; vec4 points carry theirs in w.
    triangles.addOutline(3, std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 1}});
    // The two adds for id 3 extend one run. It starts at vertex 9, after the 6 + 3 vertices before
    // it, and has 6 vertices. Index 14, its last vertex, carries the w of 9.
    triangles.addOutline(3, std::vector<glm::vec4>{{0, 0, 0, 7}, {1, 0, 0, 8}, {1, 1, 0, 9}}, kRed);
    EXPECT_EQ(triangles.stipplePositions()[9], 1.0f);
    EXPECT_EQ(triangles.stipplePositions()[14], 9.0f);
    EXPECT_EQ(triangles.objectInfo(3)->first, 9u);
    EXPECT_EQ(triangles.objectInfo(3)->count, 6u);

    GlLines lines;
    // addLine files to id 0. The stipple positions run from 0 to the segment's length, 5 for the
    // 3-4-5 segment.
    lines.addLine(vertex(0, 0), vertex(3, 4));
    lines.addLine(vertex(0, 0), vertex(0, 1));
    // addVertex takes the stipple positions 2.5 and 3.5 as given.
    lines.addVertex(1, vertex(5, 5, 2.5f));
    lines.addVertex(1, vertex(6, 5, 3.5f));
    EXPECT_EQ(lines.stipplePositions(), (std::vector<float>{0, 5, 0, 1, 2.5f, 3.5f}));
    EXPECT_EQ(lines.objectInfo(0)->first, 0u);
    EXPECT_EQ(lines.objectInfo(0)->count, 4u);
    EXPECT_EQ(lines.objectInfo(1)->first, 4u);
    EXPECT_EQ(lines.objectInfo(1)->count, 2u);

    GlTriangleStrips rectangles;
    rectangles.addRectangle(0, 0, 0, 2, 3, kRed);
    rectangles.addRectangle(0, 5, 5, 1, 1);
    rectangles.addRectangle(1, 8, 8, 1, 1);
    // Here first and count are in index units: each rectangle takes 4 indices and a restart. So id
    // 0's two rectangles make 10, and id 1 starts at 10.
    EXPECT_EQ(rectangles.objectInfo(0)->first, 0u);
    EXPECT_EQ(rectangles.objectInfo(0)->count, 10u);
    EXPECT_EQ(rectangles.objectInfo(1)->first, 10u);
    EXPECT_EQ(rectangles.objectInfo(1)->count, 5u);
    EXPECT_EQ(rectangles.indices(), (std::vector<uint32_t>{0, 1, 2, 3, R, 4, 5, 6, 7, R, 8, 9, 10, 11, R}));
}

// The mask's outlines are filed by render id like the batches' geometry.
TEST(BatchesTest, MaskOutlinesFiledByIdWithTheCap)
{
    constexpr int kBeyond = (1 << 24) + 1;
    GlMask mask;
    mask.addOutline(70000, vertices(4));
    testing::internal::CaptureStdout();
    mask.addOutline(kBeyond, vertices(4));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GlMask::addOutline: render id " + std::to_string(kBeyond) + " out of range, not filed\n");
    ASSERT_NE(mask.objectInfo(70000), nullptr);
    EXPECT_FALSE(mask.objectInfo(70000)->objects.empty());
    EXPECT_EQ(mask.objectInfo(kBeyond), nullptr);
    EXPECT_EQ(mask.objectInfo(0), nullptr);
    // A refused outline adds no vertices that another id would then draw.
    const size_t filed = mask.objectInfo(70000)->objects.back().first + mask.objectInfo(70000)->objects.back().count;
    mask.addOutline(3, vertices(3));
    // Id 3's outline starts right after id 70000's, so the refused outline left no vertices
    // behind.
    EXPECT_EQ(mask.objectInfo(3)->objects.front().first, filed);
}

TEST(BatchesTest, RangeListsOfFansStripsAndPrimitives)
{
    GlTriangleFans fans;
    fans.addFan(0, std::vector<glm::vec2>{{0, 0}, {1, 0}});
    // Two points are too few for a fan, so nothing is filed.
    EXPECT_EQ(fans.objectInfo(0), nullptr);
    fans.addFan(4, std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}, kRed);
    fans.addFan(5, vertices(3));
    fans.addFan(5, std::vector<glm::vec4>{{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}}, kRed);
    ASSERT_NE(fans.objectInfo(4), nullptr);
    EXPECT_EQ(fans.objectInfo(4)->objects.size(), 1u);
    EXPECT_EQ(fans.objectInfo(4)->objects[0].count, 7u);
    // Id 5 starts after id 4's 7 indices. Its two fans of 3 each take 4 indices, so the total is 8
    // and the second starts at 7 + 4 = 11.
    EXPECT_EQ(fans.objectInfo(5)->first, 7u);
    EXPECT_EQ(fans.objectInfo(5)->total, 8u);
    EXPECT_EQ(fans.objectInfo(5)->objects[1].offset, 11u);

    GlTriangle triangle(GL_TRIANGLES);
    triangle.addFan(0, vertices(6));
    // Six vertices plus the restart make 7, even though the type is GL_TRIANGLES.
    EXPECT_EQ(triangle.objectInfo(0)->objects[0].count, 7u);
    EXPECT_EQ(triangle.type(), unsigned(GL_TRIANGLES));

    GlPrimitive primitive;
    primitive.addVertices(2, vertices(2));
    primitive.addVertices(2, vertices(3));
    EXPECT_EQ(primitive.objectInfo(2)->first, 0u);
    // 2 + R + 3 + R = 7.
    EXPECT_EQ(primitive.objectInfo(2)->total, 7u);

    GlLineStrips strips;
    strips.addLineLoop(0, std::vector<glm::vec2>{{0, 0}});
    EXPECT_EQ(strips.objectInfo(0), nullptr);
    strips.addLineLoop(0, std::vector<glm::vec2>{{0, 0}, {4, 0}, {0, 4}, {0, 0}});
    strips.addLineLoop(0, std::vector<glm::vec3>{{0, 0, 0}, {4, 0, 0}}, kRed);
    ASSERT_NE(strips.objectInfo(0), nullptr);
    ASSERT_EQ(strips.objectInfo(0)->objects.size(), 2u);
    // 4 points plus the restart make 5, and the vec3 pair starts at offset 5 with 2 + R = 3.
    EXPECT_EQ(strips.objectInfo(0)->objects[0].count, 5u);
    EXPECT_EQ(strips.objectInfo(0)->objects[1].offset, 5u);
    EXPECT_EQ(strips.objectInfo(0)->objects[1].count, 3u);
    EXPECT_EQ(strips.indices(), (std::vector<uint32_t>{0, 1, 2, 3, R, 4, 5, R}));

    GlPoints points;
    glmx::vertex3 p = vertex(1, 1);
    p.size = 6.0f;
    points.addPoint(p);
    points.setSize(3);
    // The size stored on the point, 6, is kept; setSize(3) does not rewrite points already added.
    EXPECT_EQ(points.sizes(), std::vector<float>{6.0f});
}

TEST(BatchesTest, WideLinesFileBandAndEdges)
{
    GlPolyLines lines;
    // A single point makes neither band nor edges.
    lines.addLine(0, std::vector<glm::vec2>{{0, 0}});
    EXPECT_EQ(lines.body().objectInfo(0), nullptr);
    EXPECT_EQ(lines.edges().objectInfo(0), nullptr);

    lines.setCapStyle(PropertyLine::CapButt);
    lines.addLine(0, std::vector<glm::vec2>{{0, 0}, {10, 0}}, kRed);
    const GlTriangles::ObjectInfo band = *lines.body().objectInfo(0);
    const GlLines::ObjectInfo edges = *lines.edges().objectInfo(0);
    EXPECT_GT(band.count, 0u);
    // The band is made of triangles, so its count divides by 3; the edges are pairs of line
    // vertices, so theirs divides by 2.
    EXPECT_EQ(band.count % 3, 0u);
    EXPECT_GT(edges.count, 0u);
    EXPECT_EQ(edges.count % 2, 0u);
    // The default width 2 reaches one unit to each side.
    float top = 0.0f;
    for (const glm::vec3& p : lines.body().positions())
        top = std::max(top, p.y);
    EXPECT_FLOAT_EQ(top, 1.0f);

    // A width given later acts only on the next line, which extends the runs.
    lines.setLineWidth(6.0f);
    // Setting the width changes no vertices already added.
    EXPECT_EQ(lines.body().positions().size(), band.count);
    lines.addLine(0, std::vector<glm::vec2>{{0, 5}, {10, 5}});
    EXPECT_EQ(lines.body().objectInfo(0)->first, 0u);
    // The second line has the same shape and is filed to the same id, so it doubles both runs. Its
    // band around y 5, 6 wide, reaches y 8.
    EXPECT_EQ(lines.body().objectInfo(0)->count, 2 * band.count);
    EXPECT_EQ(lines.edges().objectInfo(0)->count, 2 * edges.count);
    top = 0.0f;
    for (const glm::vec3& p : lines.body().positions())
        top = std::max(top, p.y);
    EXPECT_FLOAT_EQ(top, 8.0f);
    // The stored colour (white) goes with the overloads without one.
    EXPECT_EQ(lines.body().colors().front(), kRed);
    EXPECT_EQ(lines.body().colors().back(), glm::vec4(1.0f));
    EXPECT_FALSE(lines.body().singleColor());

    lines.clearVertex();
    EXPECT_EQ(lines.body().objectInfo(0), nullptr);
    EXPECT_EQ(lines.edges().objectInfo(0), nullptr);
}

// The store's rows run top down with the leftmost pixel in the high bit; the
// shader's rows run bottom up with the leftmost pixel in bit 0.
TEST(BatchesTest, FillPatternConvertsToTheShaderLayout)
{
    FillPattern pattern;
    pattern.index = 7;
    pattern.mask[0] = 0xE0;  // row 0: columns 0, 1, 2
    // Byte 7 is the last byte of row 1, and its low bit is the rightmost pixel.
    pattern.mask[7] = 0x01;  // row 1: column 31
    pattern.mask[4 * 5 + 1] = 0x40; // row 5: column 9
    const GlFillPattern shader = GlFillPattern::fromFillPattern(pattern);
    EXPECT_EQ(shader.index, 7);
    // Store row r becomes shader row 31 - r: columns 0..2 of row 0 become bits 0..2 of row 31,
    // which is 0x7.
    EXPECT_EQ(static_cast<uint32_t>(shader.rows[31]), 0x7u);
    EXPECT_EQ(static_cast<uint32_t>(shader.rows[30]), 0x80000000u);
    // 0x40 in the second byte of row 5 is column 9, so it becomes bit 9 of row 26.
    EXPECT_EQ(static_cast<uint32_t>(shader.rows[26]), 1u << 9);
    int others = 0;
    for (int row = 0; row < 26; ++row)
        others |= shader.rows[row];
    EXPECT_EQ(others, 0);
}

// Shapes assign their pattern at every draw; only a changed one is converted
// again, whether its index or only its rows changed (an edited pattern).
TEST(BatchesTest, AssignedFillPatternFollowsEveryChange)
{
    FillPattern first;
    first.index = 3;
    first.mask[0] = 0x80;
    FillPattern edited = first;
    edited.mask[4] = 0x01;
    FillPattern other = first;
    other.index = 4;
    GlFillPattern shader;
    // The sequence covers a repeat of the same pattern, a change of the rows only, a change of the
    // index only, and a return to the first pattern. After each assign, the result must equal a
    // fresh conversion.
    for (const FillPattern* p : {&first, &first, &edited, &other, &first}) {
        shader.assign(*p);
        const GlFillPattern expected = GlFillPattern::fromFillPattern(*p);
        EXPECT_EQ(shader.index, expected.index);
        EXPECT_TRUE(std::equal(std::begin(shader.rows), std::end(shader.rows), std::begin(expected.rows)));
    }
}

// Without a context the handler is unusable: adds work and renders draw
// nothing. The counter sees the calls of the OpenGL 1.1 exports (draws,
// state, textures), which libGL takes without a context; the later entry
// points are not loaded, so a call of one would crash the test.
TEST(BatchesTest, RenderWithoutContextDoesNothing)
{
    testing::internal::CaptureStdout();
    // The first call creates the handler; whatever it prints is captured and thrown away, so it
    // does not clutter the test output.
    GlHandler::instance();
    testing::internal::GetCapturedStdout();
    ASSERT_FALSE(GlHandler::instance().usable());

    QuarnTest::GlCallCounter calls;
    GlPolygons polygons;
    polygons.addTriangleFan(0, vertices(3));
    polygons.render(0);
    polygons.render();
    GlTriangleFans fans;
    fans.addFan(0, vertices(3));
    fans.render(0);
    GlTriangle triangle(GL_TRIANGLES);
    triangle.addFan(0, vertices(3));
    triangle.render(0);
    GlPrimitive primitive;
    primitive.addVertices(0, vertices(3));
    primitive.render(0);
    GlPolyLines wide;
    wide.addLine(0, std::vector<glm::vec2>{{0, 0}, {4, 0}});
    wide.render(0);
    GlLineStrips strips;
    strips.addLineLoop(0, std::vector<glm::vec2>{{0, 0}, {4, 0}});
    strips.render(0);
    GlTriangleStrips rectangles;
    rectangles.addRectangle(0, 0, 0, 1, 1);
    rectangles.render(0);
    GlPoints points;
    points.addPoint(vertex(0, 0));
    points.render();
    std::string made;
    for (const std::string& call : calls.calls())
        made += call + "\n";
    // On failure, the message lists every call that was made.
    EXPECT_TRUE(calls.calls().empty()) << made;
}
