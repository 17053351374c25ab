// SPDX-License-Identifier: GPL-3.0-or-later
// The render engine's frame and selection overlay, read back from a framebuffer.
#include "GlCallCounter.h"
#include "GlTestContext.h"
#include "support/PolygonSupport.h"
#include "support/RenderEngineFixture.h"

#include "Resources/FontContainer.h"
#include "Model/Group.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/MatrixStack.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Render/RenderEngine.h"
#include "Model/Text.h"
#include "View/View.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

using namespace Quarn2D;
using namespace Quarn2D::OpenGL;
using namespace QuarnTest;

namespace {

// Unpacks one channel of a packed pixel: red from bits 16 to 23, green from 8 to 15 and blue from
// 0 to 7. The top byte is never read, so alpha plays no part in any colour test built on these.
int red(uint32_t p)
{
    return (p >> 16) & 0xff;
}
int green(uint32_t p)
{
    return (p >> 8) & 0xff;
}
int blue(uint32_t p)
{
    return p & 0xff;
}

// Turns off the fill of an object and returns that same object, so a call can wrap a freshly made
// shape inline. The fill record is copied out, changed, and flagged with ChangedFillType before it
// is handed back to the object.
SmartPtr<Object> unfilled(SmartPtr<Object> object)
{
    PropertyFill f = object->propertyFill();
    f.setFillType(PropertyFill::FillNone);
    f.setChangedProp(PropertyFill::ChangedFillType);
    object->setPropertyFill(f);
    return object;
}

// Lengths of the runs of pixels for which the test holds, along a row.
std::vector<int> runs(QuarnTest::GlFramebuffer& fb, int y, int x0, int x1, bool (*test)(uint32_t))
{
    // Scans the inclusive range x0..x1 and records how long each unbroken stretch of passing
    // pixels is. A failing pixel closes the current stretch. For example, the pattern pass, pass,
    // fail, pass gives {2, 1}. If no pixel passes, the result is empty.
    std::vector<int> out;
    int length = 0;
    for (int x = x0; x <= x1; ++x) {
        if (test(fb.pixel(x, y))) {
            ++length;
        } else if (length > 0) {
            out.push_back(length);
            length = 0;
        }
    }
    // Handles a run that reaches x1. No failing pixel follows it to close it, so without this step
    // the last run would be lost.
    if (length > 0)
        out.push_back(length);
    return out;
}

// Accepts only strong red with little green or blue. Pale or blended pixels at dash ends and edges
// count as neither red nor background.
bool isRed(uint32_t p)
{
    return red(p) > 128 && green(p) < 64 && blue(p) < 64;
}

class RenderEngineGlTest : public QuarnTest::RenderEngineFixture
{
protected:
    // Converts a scene point to the pixel it lands on. The point's offset from the view centre is
    // scaled by the zoom and added to the middle of the square framebuffer, then truncated to an
    // int. Example: at zoom 1 with the centre at the origin, (30, 40) maps to (kSize/2 + 30,
    // kSize/2 + 40). Rows grow with y, matching the y-upwards readback.
    uint32_t at(double x, double y)
    {
        const double zoom = view.getZoom();
        return fb->pixel(int(kSize / 2 + zoom * (x - view.getCenterX())), int(kSize / 2 + zoom * (y - view.getCenterY())));
    }

    // The width and height in pixels of the handle around (px, py): the runs
    // of pixels that are neither background nor frame red.
    std::pair<int, int> handleSize(int px, int py)
    {
        // A pixel belongs to the handle when it is more than 8 away from the background and is not
        // frame red.
        auto handle = [&](int x, int y) {
            const uint32_t p = fb->pixel(x, y);
            return !pixelNear(p, kBackground, 8) && !isRed(p);
        };
        // Counts the handle pixels beyond the start pixel, walking in steps of (dx, dy). The walk
        // stops at the first pixel that is not part of the handle, or after kSize steps.
        auto extent = [&](int dx, int dy) {
            int n = 0;
            while (handle(px + (n + 1) * dx, py + (n + 1) * dy) && n < kSize)
                ++n;
            return n;
        };
        // Each side adds both walks plus the start pixel. For example, 4 pixels to the left and 4
        // to the right give a width of 9.
        return {extent(-1, 0) + extent(1, 0) + 1, extent(0, -1) + extent(0, 1) + 1};
    }
};

TEST_F(RenderEngineGlTest, RectangleIsDrawnAtItsPlaceWithYUpwards)
{
    struct Probe
    {
        const char* name;
        int x, y;
        uint32_t expected;
    };
    // Each probe is traced by name, so a failing probe says which place it was. The pixel is
    // printed in hex for comparison.
    auto check = [&](const std::vector<Probe>& probes) {
        for (const Probe& c : probes) {
            SCOPED_TRACE(c.name);
            const uint32_t p = fb->pixel(c.x, c.y);
            EXPECT_TRUE(pixelNear(p, c.expected, 8)) << hex(p);
        }
    };

    view.objects().append(rectangle(100, 50, 0, 0, Color(255, 0, 0)));
    frame();
    // The probes place the 100-by-50 rectangle with its centre at pixel (100, 100). Row 123 lies
    // just inside the top edge at 125, and column 148 just inside the right edge at 150. Row 155
    // is 30 rows above that edge.
    check({{"centre", 100, 100, kRed},
           {"just inside the top edge", 100, 123, kRed},
           {"just inside the right edge", 148, 100, kRed},
           {"30 pixels above the top edge", 100, 155, kBackground},
           {"lower left corner", 2, 2, kBackground},
           {"upper right corner", 197, 197, kBackground}});

    view.objects().clear();
    // A square at scene y 60 must appear at row 160 and not at row 40, which shows that larger y
    // means a higher row in the readback.
    view.objects().append(rectangle(20, 20, 0, 60, Color(0, 0, 255)));
    frame();
    check({{"small square in the upper half", 100, 160, kBlue},
           {"mirror place in the lower half", 100, 40, kBackground}});
}

TEST_F(RenderEngineGlTest, ProjectionFollowsCentreZoomAndWindow)
{
    view.setCenter(10, 20);
    view.setZoom(2);
    engine->setView(&view);
    // The window is set to 200 by 100 at zoom 2. The x scale is therefore 2·2/200 = 0.02 and the y
    // scale is 2·2/100 = 0.04.
    engine->setWindowSize(200, 100, 1);
    MatrixLoadIdent();
    engine->setProjectionView();
    const glm::mat4 m = MatrixGet();
    EXPECT_FLOAT_EQ(m[0][0], 0.02f);
    EXPECT_FLOAT_EQ(m[1][1], 0.04f);
    EXPECT_FLOAT_EQ(m[2][2], -0.0001f);
    // The translations move the view centre to clip space zero. For x, 10·0.02 − 0.2 = 0; for y,
    // 20·0.04 − 0.8 = 0.
    EXPECT_FLOAT_EQ(m[3][0], -0.2f);
    EXPECT_FLOAT_EQ(m[3][1], -0.8f);
    EXPECT_FLOAT_EQ(m[3][3], 1.0f);
    EXPECT_FLOAT_EQ(m[0][1], 0.0f);
    EXPECT_FLOAT_EQ(m[3][2], 0.0f);
    // The viewport follows the window size that was passed in.
    EXPECT_EQ(GlHandler::instance().viewPort(), glm::vec2(200.0f, 100.0f));

    // Without a view the stack is left alone.
    RenderEngine lonely;
    MatrixLoadIdent();
    lonely.setProjectionView();
    EXPECT_EQ(MatrixGet(), glm::mat4(1.0f));
}

TEST_F(RenderEngineGlTest, RenderIdsAreNumberedInPreOrderWithGroupsSkippingOne)
{
    const Color white(255, 255, 255);
    SmartPtr<Object> first = rectangle(10, 10, -50, 0, white);
    SmartPtr<Object> a = rectangle(10, 10, 0, 0, white);
    SmartPtr<Object> b = rectangle(10, 10, 20, 0, white);
    SmartPtr<Object> g = group({a, b});
    SmartPtr<Object> last = rectangle(10, 10, 50, 0, white);
    for (const SmartPtr<Object>& o : {first, g, last})
        view.objects().append(o);
    frame();

    // Ids are handed out in pre-order, and each group uses one extra id. first takes 0, the group
    // takes 2 because 1 is skipped, its children take 3 and 4, and last takes 5. The counter ends
    // at 6, the next id that would be handed out.
    EXPECT_EQ(first->renderId(), 0);
    EXPECT_EQ(g->renderId(), 2);
    EXPECT_EQ(a->renderId(), 3);
    EXPECT_EQ(b->renderId(), 4);
    EXPECT_EQ(last->renderId(), 5);
    EXPECT_EQ(engine->renderIdCounter(), 6);

    // Every edit-mode frame starts counting again.
    frame();
    // If counting carried on across frames, the second frame would give last the id 11 and leave
    // the counter at 12.
    EXPECT_EQ(last->renderId(), 5);
    EXPECT_EQ(engine->renderIdCounter(), 6);
}

TEST_F(RenderEngineGlTest, DrawWritesRenderMatrixAndRunTimeVisibilityBack)
{
    SmartPtr<Object> shown = rectangle(20, 20, 30, 40, Color(255, 0, 0));
    SmartPtr<Object> hidden = rectangle(20, 20, -30, -40, Color(255, 0, 0));
    hidden->setVisibleEnabled(false);
    SmartPtr<Object> inner = rectangle(10, 10, 5, 0, Color(0, 0, 255));
    SmartPtr<Object> hiddenGroup = group({inner});
    // The child's scene place is the group's place plus the child's own offset: (−60 + 5, 60).
    // That is where the probe below looks for missing pixels.
    hiddenGroup->moveTo(-60, 60);
    hiddenGroup->setVisibleEnabled(false);
    for (const SmartPtr<Object>& o : {shown, hidden, hiddenGroup})
        view.objects().append(o);
    frame();

    EXPECT_TRUE(pixelNear(at(30, 40), kRed, 8)) << hex(at(30, 40));
    EXPECT_TRUE(pixelNear(at(-30, -40), kBackground, 8)) << hex(at(-30, -40));
    // No probe at the child's place shows colour, so a disabled group hides a child that is itself
    // enabled.
    EXPECT_TRUE(pixelNear(at(-60 + 5, 60), kBackground, 8)) << hex(at(-55, 60));

    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(hiddenGroup->isVisible());
    // Visibility is written back during drawing, and a child inside a hidden group reports that it
    // is not visible.
    EXPECT_FALSE(inner->isVisible());
    // The translation sits in column 3 of the column-major matrix. It is written even for hidden
    // objects, as the next checks show.
    EXPECT_FLOAT_EQ(shown->renderMatrix()[3][0], 30.0f);
    EXPECT_FLOAT_EQ(shown->renderMatrix()[3][1], 40.0f);
    EXPECT_FLOAT_EQ(hidden->renderMatrix()[3][0], -30.0f);
    EXPECT_FLOAT_EQ(hiddenGroup->renderMatrix()[3][1], 60.0f);
}

TEST_F(RenderEngineGlTest, FrameLeavesNoProgramOrVertexArrayBound)
{
    view.objects().append(rectangle(100, 50, 0, 0, Color(255, 0, 0), PropertyLine::LineSolid));
    frame();
    GLint program = -1, array = -1, buffer = -1, elements = -1;
    // After a frame that drew a filled and outlined rectangle, no shader program and no vertex
    // array may remain current.
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &array);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(array, 0);

    // An empty view draws nothing and still unbinds what a host left bound.
    view.objects().clear();
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // The test plays a host that leaves its own vertex array and a shader bound before a frame
    // with nothing to draw.
    GlHandler::instance().activateShader(StandardShaderId::Primitive);
    frame();
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &array);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(array, 0);
    EXPECT_EQ(buffer, 0);
    EXPECT_EQ(elements, 0);
    // With no objects, the centre pixel must match the background within a tolerance of 2.
    EXPECT_TRUE(pixelNear(fb->pixel(100, 100), kBackground, 2));
    // The test's own vertex array is deleted only after the frame has shown that it is no longer
    // bound.
    glDeleteVertexArrays(1, &vao);
}

// Between frames a host binds its own program, vertex array and blending;
// the next frame must not trust what it set in the frame before.
TEST_F(RenderEngineGlTest, ForeignStateBetweenFramesChangesNoPixel)
{
    view.objects().append(rectangle(60, 40, -40, -30, Color(255, 0, 0), PropertyLine::LineSolid));
    view.objects().append(rectangle(50, 50, 30, 20, Color(0, 0, 255), PropertyLine::LineSolid));
    view.objects().append(rectangle(30, 80, 0, 0, Color(0, 255, 0)));
    // Samples every second row and column, which keeps the comparison small while still covering
    // each shape.
    auto pixels = [this] {
        std::vector<uint32_t> out;
        for (int y = 0; y < kSize; y += 2)
            for (int x = 0; x < kSize; x += 2)
                out.push_back(fb->pixel(x, y));
        return out;
    };
    frame();
    const std::vector<uint32_t> before = pixels();
    // Requires that the first frame drew something. Otherwise two blank frames would compare equal
    // and the test would prove nothing.
    ASSERT_NE(std::count(before.begin(), before.end(), kBackground), long(before.size()));

    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // Each piece of foreign state would change the pixels if a frame relied on it. A zero-source,
    // one-destination blend leaves the target untouched, and a restart index of 0 breaks index
    // lists at every vertex 0.
    glUseProgram(GlHandler::instance().program(unsigned(StandardShaderId::Mask))->handle());
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE);
    glEnable(GL_PRIMITIVE_RESTART);
    glPrimitiveRestartIndex(0);
    frame();
    EXPECT_EQ(pixels(), before);
    // Undoes what the test itself bound and enabled, so no other draw in this context inherits it.
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vao);
    glDisable(GL_PRIMITIVE_RESTART);
    glPrimitiveRestartIndex(0xFFFFFFFFu);
}

// A shape costs its own uniforms, matrix and draws, not the state its draws
// share: fill and outline in turn re-send their colours and stipple to the
// one program they share, each upload and draw between a drain and a check;
// about 29 calls a shape, where setting everything per draw took 62.
TEST_F(RenderEngineGlTest, ShapesOfAFrameShareTheStateTheyHaveInCommon)
{
    const Color palette[] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255), Color(255, 255, 0)};
    constexpr int kShapes = 40;
    for (int i = 0; i < kShapes; ++i)
        view.objects().append(rectangle(12, 8, -90 + 20 * (i % 10), -60 + 20 * (i / 10), palette[i % 4],
                                        PropertyLine::LineSolid));
    frame(); // builds and uploads the geometry
    // The counter is created after the building frame, so the counted frame is one that only
    // draws.
    QuarnTest::GlCallCounter calls;
    frame();
    // Each shape makes two draws: one for its fill and one for its outline.
    EXPECT_EQ(calls.count("glDrawElements"), 2 * kShapes);
    // One program is made current when drawing starts and released at the end, as the state test
    // above requires.
    EXPECT_EQ(calls.count("glUseProgram"), 2) << "one program for every shape, none at the end";
    // The cap of 30 per shape allows 1200 calls for 40 shapes.
    EXPECT_LE(calls.calls().size(), size_t(30 * kShapes));
    // The per-shape figure uses integer division and is stored as a test property in the report.
    RecordProperty("gl_calls_per_shape", int(calls.calls().size()) / kShapes);
}

TEST_F(RenderEngineGlTest, UnknownStrokeDrawsSolidAfterADashedOutline)
{
    // Line colour green, no fill, a wide outline: the first uses a dashed
    // stroke, the second an id no store knows.
    auto outlined = [](double x, unsigned short stroke) {
        // The fill colour plays no part because unfilled removes the fill. Only the 6-wide outline
        // is left to be seen.
        SmartPtr<Object> r = unfilled(rectangle(60, 60, x, 0, Color(255, 255, 255), PropertyLine::LineSolid));
        PropertyLine line = r->propertyLine();
        line.setLineWidth(6);
        line.setLineStippleId(stroke);
        r->setPropertyLine(line);
        return r;
    };
    view.objects().append(outlined(-50, 2));
    view.objects().append(outlined(50, 9999));
    frame();

    auto isGreen = [](uint32_t p) { return green(p) > 128 && red(p) < 64; };
    // Along the bottom edges, inside the line band.
    const std::vector<int> dashed = runs(*fb, 100 - 30 + 3, 100 - 50 - 20, 100 - 50 + 20, isGreen);
    const std::vector<int> solid = runs(*fb, 100 - 30 + 3, 100 + 50 - 20, 100 + 50 + 20, isGreen);
    EXPECT_GT(dashed.size(), 5u);
    ASSERT_EQ(solid.size(), 1u);
    // A single run of 41 pixels means the whole sampled stretch of the unknown stroke is solid
    // green.
    EXPECT_EQ(solid[0], 41);
}

TEST_F(RenderEngineGlTest, SelectedRectangleShowsRedDashedFrameOnlyInEditMode)
{
    SmartPtr<Object> r = unfilled(rectangle(100, 50, 0, 0, Color(255, 255, 255)));
    r->setSelected(true);
    view.objects().append(r);
    frame();

    // The top edge at y 25 is two pixels wide: rows 124 and 125.
    const std::vector<int> dashes = runs(*fb, 125, 60, 140, isRed);
    ASSERT_GE(dashes.size(), 8u);
    // The first and last runs are skipped because the ends of the scan range may cut through a
    // dash or a gap.
    for (size_t i = 1; i + 1 < dashes.size(); ++i)
        EXPECT_EQ(dashes[i], 4) << "dash " << i;
    const std::vector<int> gaps = runs(*fb, 125, 60, 140, [](uint32_t p) { return pixelNear(p, kBackground, 8); });
    for (size_t i = 1; i + 1 < gaps.size(); ++i)
        EXPECT_EQ(gaps[i], 4) << "gap " << i;

    // The dashes move along the frame from frame to frame.
    const float phase = engine->stipplePhase();
    frame();
    // The stipple phase moves forward with each frame, which is what makes the dashes travel along
    // the frame.
    EXPECT_NE(engine->stipplePhase(), phase);

    view.startView();
    // Both the view and the engine are switched to running. The wider scan over both rows of the
    // edge must then find no red at all.
    engine->startView();
    frame();
    EXPECT_TRUE(runs(*fb, 125, 40, 160, isRed).empty());
    EXPECT_TRUE(runs(*fb, 124, 40, 160, isRed).empty());
    // Stops the view so that no run state stays behind.
    view.stopView();
}

TEST_F(RenderEngineGlTest, NodeHandlesKeepTheirPixelSizeInTheNodeModes)
{
    Polygon* p = new Polygon;
    // The middle point is a curve point: its two control points show.
    QuarnTest::setPoints(*p, {QuarnTest::point(-30, -20), QuarnTest::point(0, 25, 1, {-16, 0}, {16, 0}),
                              QuarnTest::point(30, -20)});
    PropertyLine line = p->propertyLine();
    line.setLineType(PropertyLine::LineNone);
    // With no outline, the only pixels the polygon puts on screen are its handles and control
    // lines.
    p->setPropertyLine(line);
    SmartPtr<Object> polygon(p);
    polygon->setSelected(true);
    // The node of the first point: the second of its triple.
    polygon->selectNode(2, false);
    polygon->selectSegment(2, false);
    view.objects().append(polygon);
    const std::vector<glm::vec2> points = QuarnTest::absolutePoints(*p);
    // The control point is placed at the middle node plus its first control offset of (−16, 0).
    const glm::vec2 control = points[1] + glm::vec2(-16, 0);

    for (double zoom : {1.0, 2.0}) {
        view.setZoom(zoom);
        for (TypeEdit mode : {EditNodes, EditPolygonButton, EditCreatePolygonTwoPoint, EditCreatePolygonLine,
                              EditCreatePolygonLoop, EditCreatePolygonFilled, EditCreatePolygonSpline}) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + " mode " + std::to_string(int(mode)));
            view.setEditMode(mode);
            frame();
            EXPECT_TRUE(engine->editState());
            // These positions leave out the view centre, so they assume that the centre stays at
            // the origin. x0, y0 is the node of the last, unselected point. x1, y1 is the node of
            // the first, selected point.
            const int x0 = int(kSize / 2 + zoom * points[2].x), y0 = int(kSize / 2 + zoom * points[2].y);
            const int x1 = int(kSize / 2 + zoom * points[0].x), y1 = int(kSize / 2 + zoom * points[0].y);
            // The square spans 8 (10) pixels; its one-pixel rim on the edges
            // may light one more row or column on one side.
            const std::pair<int, int> plain = handleSize(x0, y0);
            const std::pair<int, int> selected = handleSize(x1, y1);
            // The same 8–9 and 10–11 pixel bounds apply at zoom 1 and zoom 2, so handles do not
            // grow with the zoom.
            for (int side : {plain.first, plain.second}) {
                EXPECT_GE(side, 8);
                EXPECT_LE(side, 9);
            }
            for (int side : {selected.first, selected.second}) {
                EXPECT_GE(side, 10);
                EXPECT_LE(side, 11);
            }
            EXPECT_TRUE(pixelNear(fb->pixel(x0, y0), kGreen, 8)) << hex(fb->pixel(x0, y0));
            EXPECT_TRUE(pixelNear(fb->pixel(x1, y1), 0xffff00ff, 8)) << hex(fb->pixel(x1, y1));

            // Control point: a cyan circle and a line to its node.
            EXPECT_TRUE(pixelNear(at(control.x, control.y), 0xff00ffff, 8)) << hex(at(control.x, control.y));
            // The sample lies 8 units left of the middle node, halfway to the control point, so it
            // falls on the line between them. The row below is also accepted because the line may
            // be rasterised there.
            const int lx = int(kSize / 2 + zoom * (points[1].x - 8));
            const int ly = int(kSize / 2 + zoom * points[1].y);
            EXPECT_TRUE(pixelNear(fb->pixel(lx, ly), 0xff8080ff, 8) || pixelNear(fb->pixel(lx, ly - 1), 0xff8080ff, 8))
                << hex(fb->pixel(lx, ly)) << " " << hex(fb->pixel(lx, ly - 1));
        }
    }

    // The selected segment, from the middle point to the last, is magenta.
    const std::vector<PropertyPolygon::Segment> segments = polygon->segments();
    ASSERT_EQ(segments.size(), 2u);
    ASSERT_TRUE(segments[1].selected);
    // Samples the middle tessellated point of the second segment, offset by the polygon's
    // position. The tolerance of 40 allows for antialiasing on a thin curve.
    const glm::vec2 onSegment = segments[1].points[segments[1].points.size() / 2];
    const uint32_t segment = at(polygon->x() + onSegment.x, polygon->y() + onSegment.y);
    EXPECT_TRUE(pixelNear(segment, 0xffff00ff, 40)) << hex(segment);

    // Moving and resizing shows the frame but no handles.
    view.setZoom(1.0);
    view.setEditMode(EditMoveResize);
    frame();
    // In the move-and-resize mode the engine is not in its edit state, and the first node shows no
    // green handle.
    EXPECT_FALSE(engine->editState());
    const uint32_t node = at(points[0].x, points[0].y);
    EXPECT_FALSE(pixelNear(node, kGreen, 60)) << hex(node);
}

TEST_F(RenderEngineGlTest, TextWithoutFillShowsOnlyItsOutline)
{
    // Fonts are looked up in a path relative to the working directory.
    FontContainer::instance().addPath("../fonts/");
    FontContainer::instance().scanFonts();

    auto makeText = [](PropertyFill::EFillType fillType) {
        Text* t = new Text;
        PropertyText record = t->propertyText();
        record.text = "HI";
        record.family = "DejaVu Sans";
        record.pointSize = 120;
        t->setPropertyText(record);
        PropertyFill fill = t->propertyFill();
        fill.setFillType(fillType);
        fill.setColor(Color(0, 0, 255));
        t->setPropertyFill(fill);
        PropertyLine line = t->propertyLine();
        line.setLineType(PropertyLine::LineSolid);
        line.setLineWidth(8);
        line.setColor(Color(0, 255, 0));
        t->setPropertyLine(line);
        t->moveTo(0, 0);
        return SmartPtr<Object>(t);
    };

    // Counts over the whole framebuffer the pixels that pass the given test.
    auto count = [&](bool (*test)(uint32_t)) {
        int n = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                n += test(fb->pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto bluish = [](uint32_t p) { return blue(p) > 48; };
    auto greenish = [](uint32_t p) { return green(p) > 128; };

    view.objects().append(makeText(PropertyFill::FillSolid));
    frame();
    // This is an assertion because, if the fill never showed, the zero count in the no-fill case
    // would prove nothing.
    ASSERT_GT(count(bluish), 200) << "a filled text shows its fill colour";

    view.objects().clear();
    view.objects().append(makeText(PropertyFill::FillNone));
    frame();
    // Without fill, not a single pixel may show the blue fill colour, while the green 8-wide
    // outline still covers more than 200 pixels.
    EXPECT_EQ(count(bluish), 0);
    EXPECT_GT(count(greenish), 200);
}

TEST_F(RenderEngineGlTest, BaseColourReachesShapesAndTextBatchesMadeLater)
{
    FontContainer::instance().addPath("../fonts/");
    FontContainer::instance().scanFonts();
    // The base colour is set before any object exists. This checks that shapes and text made
    // afterwards still pick it up.
    engine->setBaseColor(Color(0, 255, 0));

    view.objects().append(rectangle(40, 40, -50, 0, Color(255, 255, 255)));
    Text* t = new Text;
    PropertyText record = t->propertyText();
    record.text = "I";
    record.family = "DejaVu Sans";
    record.pointSize = 120;
    t->setPropertyText(record);
    PropertyFill fill = t->propertyFill();
    fill.setColor(Color(255, 255, 255));
    t->setPropertyFill(fill);
    PropertyLine line = t->propertyLine();
    line.setLineType(PropertyLine::LineNone);
    t->setPropertyLine(line);
    t->moveTo(50, 0);
    view.objects().append(SmartPtr<Object>(t));
    frame();
    // The text is drawn in a single text batch.
    ASSERT_EQ(engine->textBatchCount(), 1u);

    EXPECT_TRUE(pixelNear(at(-50, 0), kGreen, 8)) << hex(at(-50, 0));
    int white = 0, green = 0;
    // Only the right half is scanned. It holds the text at x 50 but not the rectangle, which spans
    // −70..−30. Both objects are white, so any green pixel there came from the base colour.
    for (int y = 0; y < kSize; ++y)
        for (int x = kSize / 2; x < kSize; ++x) {
            const uint32_t p = fb->pixel(x, y);
            white += pixelNear(p, 0xffffffff, 40) ? 1 : 0;
            green += pixelNear(p, kGreen, 40) ? 1 : 0;
        }
    EXPECT_EQ(white, 0);
    EXPECT_GT(green, 100);
}

// Making a text measures it; its font's distance field waits for the frame
// that first draws with it.
TEST_F(RenderEngineGlTest, FirstFrameWithATextBuildsItsFontsDistanceField)
{
    FontContainer::instance().addPath("../fonts/");
    FontContainer::instance().scanFonts();
    // Only this test draws the mono family, so its field is still unbuilt here.
    const FontRender& mono = FontContainer::instance().renderer("DejaVu Sans Mono", 1, 80);
    // The renderer reports ready before its distance field has been built, so being ready does not
    // depend on the field.
    ASSERT_TRUE(mono.isReady());

    Text* t = new Text;
    PropertyText record = t->propertyText();
    record.text = "Mono";
    record.family = "DejaVu Sans Mono";
    record.style = PropertyText::StyleRegular;
    record.pointSize = 60;
    t->setPropertyText(record);
    PropertyFill fill = t->propertyFill();
    fill.setColor(Color(255, 255, 255));
    t->setPropertyFill(fill);
    t->moveTo(0, 0);
    view.objects().append(SmartPtr<Object>(t));
    // Making the text already measures its width, while the field is still pending.
    EXPECT_GT(t->propertyText().width, 0.0);
    EXPECT_TRUE(mono.distanceFieldPending());

    frame();
    // The first frame that draws the text builds the field and then shows the text in white.
    EXPECT_FALSE(mono.distanceFieldPending());
    int white = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            white += pixelNear(fb->pixel(x, y), 0xffffffff, 40) ? 1 : 0;
    EXPECT_GT(white, 100);
}

TEST_F(RenderEngineGlTest, ResizeInvalidatesTheBatches)
{
    view.objects().append(rectangle(10, 10, 0, 0, Color(255, 0, 0)));
    frame();
    EXPECT_TRUE(engine->geometryValid());
    // Repeating the same pixel size with a different third argument leaves the batches valid.
    engine->setWindowSize(kSize, kSize, 2);
    EXPECT_TRUE(engine->geometryValid()) << "only the size counts";
    // Changing the width by one pixel invalidates the geometry, and the viewport takes on the new
    // size.
    engine->setWindowSize(kSize + 1, kSize, 1);
    EXPECT_FALSE(engine->geometryValid());
    EXPECT_EQ(GlHandler::instance().viewPort(), glm::vec2(kSize + 1, kSize));
}

// A running view keeps its storage: a geometry group with plain children,
// a mask child and a child whose own line width follows an action.
TEST_F(RenderEngineGlTest, RunModeStorageStaysBoundedOverManyFrames)
{
    SmartPtr<Object> plain = rectangle(30, 30, -50, 0, Color(255, 0, 0), PropertyLine::LineSolid);
    // The white mask covers the whole view. The empty background at (0, −70) shows that it is not
    // drawn while the view runs.
    SmartPtr<Object> mask = rectangle(200, 200, 0, 0, Color(255, 255, 255));
    PropertyObject maskRecord = mask->propertyObject();
    maskRecord.mask = true;
    maskRecord.setChangedProp(PropertyObject::ChangedMask);
    mask->setPropertyObject(maskRecord);
    SmartPtr<Object> widened = rectangle(30, 30, 50, 0, Color(0, 0, 255), PropertyLine::LineSolid);
    // Both the child and its group carry a line-width action.
    widened->actions().append(action(ActionLineWidth));
    SmartPtr<Object> g = group({plain, mask, widened});
    g->actions().append(action(ActionLineWidth));
    SmartPtr<Object> outside = rectangle(20, 20, 0, 70, Color(255, 0, 0));
    view.objects().append(g);
    view.objects().append(outside);

    view.startView();
    engine->startView();
    frame();
    EXPECT_EQ(engine->geometryObjects().size(), 2u);
    EXPECT_TRUE(pixelNear(at(-50, 0), kRed, 8)) << "plain child, drawn from the primary pair";
    EXPECT_TRUE(pixelNear(at(50, 0), kBlue, 8)) << "geometry child, drawn from the geometry pair";
    EXPECT_TRUE(pixelNear(at(0, 70), kRed, 8));
    EXPECT_TRUE(pixelNear(at(0, -70), kBackground, 8)) << "a mask is not drawn while running";

    struct Sizes
    {
        // A snapshot of the position counts in every vertex store, plus the id counter and the
        // widened child's id. Any growth from frame to frame changes at least one of them.
        size_t fills, outlines, geometryFills, geometryOutlines, maskOutlines;
        int counter;
        int widenedId;
        bool operator==(const Sizes& o) const
        {
            return fills == o.fills && outlines == o.outlines && geometryFills == o.geometryFills &&
                   geometryOutlines == o.geometryOutlines && maskOutlines == o.maskOutlines &&
                   counter == o.counter && widenedId == o.widenedId;
        }
    };
    auto sizes = [&] {
        return Sizes{engine->fills().positions().size(),
                     engine->outlines().positions().size(),
                     engine->geometryFills().positions().size(),
                     engine->geometryOutlines().positions().size(),
                     engine->maskOutlines().body().positions().size(),
                     engine->renderIdCounter(),
                     widened->renderId()};
    };
    const Sizes first = sizes();
    EXPECT_GT(first.geometryFills, 0u);
    // Renders 10000 frames without reading them back. Each frame first repeats the same window
    // size, which leaves the batches valid, and then resets the projection.
    for (int i = 0; i < 10000; ++i) {
        engine->setWindowSize(kSize, kSize, 1);
        engine->setProjectionView();
        engine->render();
    }
    EXPECT_TRUE(sizes() == first);
    // The phase stays below 32 after many frames, so it wraps around instead of growing without
    // end.
    EXPECT_LT(engine->stipplePhase(), 32.0f);
    // The checked frame draws into the test framebuffer again, so the blue child can be read back.
    fb->bind();
    frame();
    EXPECT_TRUE(pixelNear(at(50, 0), kBlue, 8));
    view.stopView();
}

} // namespace
