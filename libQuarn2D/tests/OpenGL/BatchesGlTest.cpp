// SPDX-License-Identifier: GPL-3.0-or-later
// What the vertex batches draw, read back from a 64 x 64 framebuffer.
#include "GlCallCounter.h"
#include "GlTestContext.h"

#include "OpenGL/GlHandler.h"
#include "OpenGL/GlLineStrips.h"
#include "OpenGL/GlLines.h"
#include "OpenGL/GlPoints.h"
#include "OpenGL/GlPolyLines.h"
#include "OpenGL/GlPolygons.h"
#include "OpenGL/GlPrimitive.h"
#include "OpenGL/GlTriangle.h"
#include "OpenGL/GlTriangleFans.h"
#include "OpenGL/GlTriangleStrips.h"
#include "OpenGL/GlTriangles.h"
#include "OpenGL/MatrixStack.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Quarn2D;
using namespace Quarn2D::OpenGL;
using QuarnTest::hex;
using QuarnTest::pixelNear;

namespace {

// Renders each batch type into a 64 by 64 offscreen framebuffer and checks the result in two ways:
// by reading pixels back, and by counting the GL calls seen by QuarnTest::GlCallCounter. The
// fixture fetches the shared GlHandler and gives it an orthographic projection over 0..64, so one
// unit is one pixel and pixel centres sit at .5. It resets zoom, shader and vertex array
// afterwards, because the handler lives on between tests. Helpers build vertices, box fans and
// textures. expectPixels compares probe points within a tolerance, and runs reduces one row to on
// and off lengths for the stipple tests. Colours are written 0xAARRGGBB.
constexpr int kSize = 64;
// What clear() leaves behind (black, opaque), and what runs counts as an off pixel.
constexpr uint32_t kBackground = 0xff000000;
constexpr uint32_t kRed = 0xffff0000;
constexpr uint32_t kGreen = 0xff00ff00;
constexpr uint32_t kBlue = 0xff0000ff;
constexpr uint32_t kWhite = 0xffffffff;
const glm::vec4 kRedF{1, 0, 0, 1};
const glm::vec4 kGreenF{0, 1, 0, 1};
const glm::vec4 kBlueF{0, 0, 1, 1};

// The defaults, uv 0 and green, let most tests pass only positions; the z coordinate is always 0.
glmx::vertex3 vertex(float x, float y, glm::vec2 uv = {0, 0}, glm::vec4 color = kGreenF)
{
    glmx::vertex3 v;
    v.vertex = {x, y, 0.0f};
    v.uv = uv;
    v.color = color;
    return v;
}

// A fan over the box with texture coordinates 0..1 across it.
std::vector<glmx::vertex3> boxFan(float x0, float y0, float x1, float y1, glm::vec4 color = kGreenF)
{
    // The corners run counter-clockwise from (x0, y0), with uv (0,0) at the first corner and (1,1)
    // at the opposite one.
    return {vertex(x0, y0, {0, 0}, color), vertex(x1, y0, {1, 0}, color), vertex(x1, y1, {1, 1}, color),
            vertex(x0, y1, {0, 1}, color)};
}

// Covers the whole surface, so every pixel the batch lets through is painted.
std::vector<glmx::vertex3> fullFan(glm::vec4 color = kGreenF)
{
    return boxFan(0, 0, kSize, kSize, color);
}

// A texture of size x size texels on the given unit, unbound again at once.
class Texture
{
public:
    // The texture is square and has one level; texels must hold size * size texels of the given
    // format and type.
    Texture(GLenum internalFormat, GLenum format, GLenum type, int size, const void* texels)
    {
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(internalFormat), size, size, 0, format, type, texels);
        // Nearest filtering makes each pixel take one texel unchanged, so the read-back colours
        // are exact.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Left unbound, so a test only passes if the batch binds the texture itself.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Copying is deleted because each object deletes its texture name when destroyed.
    ~Texture() { glDeleteTextures(1, &mTexture); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    unsigned id() const { return mTexture; }

private:
    GLuint mTexture = 0;
};

// Coverage counts over the surface: 1 in the left half, 0 in the right.
std::unique_ptr<Texture> leftHalfMask()
{
    // Row-major, index y * 64 + x; x < 32 gives 1, so columns 0..31 carry 1 and columns 32..63
    // carry 0.
    std::vector<float> counts(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            counts[size_t(y * kSize + x)] = x < kSize / 2 ? 1.0f : 0.0f;
    // GL_R32F holds the counts as single floats, so the mask reads exactly 1.0 and 0.0.
    return std::make_unique<Texture>(GL_R32F, GL_RED, GL_FLOAT, kSize, counts.data());
}

// One pixel to read back, with the colour it should have.
struct Probe
{
    int x;
    int y;
    uint32_t expected;
};

// One stretch of equal pixels along a row: whether they are lit, and how many there are.
struct PixelRun
{
    bool on;
    int length;
};

class BatchesGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the handler is fetched, so a test that stops here leaves handler null;
        // TearDown checks for that.
        QUARN_REQUIRE_GL();
        handler = &GlHandler::instance();
        ASSERT_TRUE(handler->usable());
        fb = std::make_unique<QuarnTest::GlFramebuffer>(kSize, kSize);
        ASSERT_TRUE(fb->complete());
        clear();
        // Maps x and y 0..64 onto the surface, so vertex (32, 10.5) lands in the centre of pixel
        // column 32, row 10.
        MatrixSet(glm::ortho(0.0f, float(kSize), 0.0f, float(kSize), -1.0f, 1.0f));
        handler->setViewPort({float(kSize), float(kSize)});
        // The stipple test changes the zoom, and the handler is shared, so each test starts from
        // zoom 1.
        handler->setZoom(1.0f);
    }

    void TearDown() override
    {
        if (handler) {
            handler->setZoom(1.0f);
            // Undoes the state a batch leaves on the shared handler, so the next test starts from
            // no active program and no vertex array.
            handler->deactivateShader();
            glBindVertexArray(0);
        }
    }

    void clear() { fb->clear(0, 0, 0, 1); }

    // The default tolerance of 3 allows for rounding; the gradient test passes 10, because the end
    // pixels sit half a unit in from the exact end colours.
    void expectPixels(const std::vector<Probe>& probes, int tolerance = 3)
    {
        for (const Probe& p : probes) {
            const uint32_t got = fb->pixel(p.x, p.y);
            EXPECT_TRUE(pixelNear(got, p.expected, tolerance))
                << "at (" << p.x << ", " << p.y << ") got " << hex(got) << ", want " << hex(p.expected);
        }
    }

    // On and off runs along row y: "on" is any pixel not the background.
    std::vector<PixelRun> runs(int y)
    {
        // For example, 8 lit pixels followed by 56 dark ones give {on, 8}, {off, 56}. A new run
        // starts whenever the state flips, and the lengths always add up to 64.
        std::vector<PixelRun> out;
        for (int x = 0; x < kSize; ++x) {
            const bool on = fb->pixel(x, y) != kBackground;
            if (out.empty() || out.back().on != on)
                out.push_back({on, 0});
            ++out.back().length;
        }
        return out;
    }

    GlHandler* handler = nullptr;
    std::unique_ptr<QuarnTest::GlFramebuffer> fb;
};

// Batches draw through either call, so the tests count both.
int drawCalls(const QuarnTest::GlCallCounter& calls)
{
    return calls.count("glDrawArrays") + calls.count("glDrawElements");
}

} // namespace

// Each id draws only its own range: the byte offsets reach the right indices.
TEST_F(BatchesGlTest, SingleColourFansDrawTheirIdOnly)
{
    // Id 0 covers 4..20 and id 1 covers 32..56. Id 1's indices start after id 0's four indices and
    // its restart index, at byte 20.
    GlPolygons batch;
    batch.addTriangleFan(0, std::vector<glm::vec2>{{4, 4}, {20, 4}, {20, 20}, {4, 20}});
    batch.addTriangleFan(1, std::vector<glm::vec2>{{32, 32}, {56, 32}, {56, 56}, {32, 56}});
    batch.setColor(kRedF);
    batch.render(1);
    // The probes at 31, 57 and y 57 sit one pixel outside the box; (12, 12) lies inside id 0 and
    // must stay black while only id 1 is drawn.
    expectPixels({{33, 33, kRed}, {44, 44, kRed}, {55, 55, kRed}, {31, 44, kBackground}, {57, 44, kBackground},
                  {44, 57, kBackground}, {12, 12, kBackground}});
    batch.render(0);
    expectPixels({{12, 12, kRed}, {22, 12, kBackground}});
}

TEST_F(BatchesGlTest, GradientColoursAndTheirStartValues)
{
    struct Case
    {
        const char* name;
        bool setGradient;
        bool setColor2;
        uint32_t left;
        uint32_t right;
    };
    // With no gradient set, both ends take color1 even though setColor2 was called. A gradient
    // without setColor2 shows that color2 starts as opaque white.
    const Case cases[] = {
        {"gradient 0 at construction", false, true, kRed, kRed},
        {"second colour opaque white at construction", true, false, kRed, kWhite},
        {"horizontal red to blue", true, true, kRed, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        GlPolygons batch;
        batch.addTriangleFan(0, fullFan());
        batch.setColor(kRedF);
        if (c.setColor2)
            batch.setColor2(kBlueF);
        if (c.setGradient)
            batch.setGradientType(PropertyFill::GradientHorizontal);
        batch.render(0);
        // Column 0 and column 63 are the ends of the horizontal gradient.
        expectPixels({{0, 32, c.left}, {63, 32, c.right}}, 10);
    }
}

TEST_F(BatchesGlTest, FillLevelKeepsItsShare)
{
    GlPolygons batch;
    batch.addTriangleFan(0, fullFan());
    // Type 0 with value 0.5 keeps the left half: 30 is green, and 34, just past 32, is black.
    batch.setFillActionOn(true);
    batch.setFillActionType(0);
    batch.setFillActionValue(0.5f);
    batch.render(0);
    expectPixels({{2, 32, kGreen}, {30, 32, kGreen}, {34, 32, kBackground}, {62, 32, kBackground}});
}

// An L in the upper left corner of the pattern, as the picker shows it: a
// mirrored or flipped conversion moves it to another corner of the tile.
TEST_F(BatchesGlTest, FillPatternAppearsAsDrawn)
{
    FillPattern pattern;
    pattern.index = 23;
    // Each pattern row takes 4 bytes, one bit per pixel, with the leftmost pixel in the high bit.
    // 0xF0 lights columns 0..3 of row 0, and the loop lights column 0 of rows 1..5.
    pattern.mask[0] = 0xF0;
    for (int row = 1; row < 6; ++row)
        pattern.mask[4 * row] = 0x80;

    GlPolygons batch;
    batch.addTriangleFan(0, fullFan());
    batch.setColor(kRedF);
    batch.setFillPattern(pattern);
    batch.render(0);
    // The tiles start at the lower left corner of the surface: the upper
    // tile spans rows 32..63 and its top row is 63.
    expectPixels({{0, 63, kRed}, {3, 63, kRed}, {0, 58, kRed}, {32, 63, kRed}, {0, 31, kRed}, {3, 31, kRed},
                  {4, 63, kBackground}, {1, 62, kBackground}, {0, 57, kBackground}, {31, 63, kBackground},
                  {0, 32, kBackground}, {3, 32, kBackground}, {16, 48, kBackground}});

    // Index 0 is no pattern, whatever its rows hold.
    clear();
    // The rows still hold the L, so index 0 alone is what switches the pattern off.
    pattern.index = 0;
    batch.setFillPattern(pattern);
    batch.render(0);
    expectPixels({{16, 48, kRed}, {31, 63, kRed}});
}

TEST_F(BatchesGlTest, MaskLetsCoveredPixelsThrough)
{
    const std::unique_ptr<Texture> mask = leftHalfMask();
    struct Case
    {
        unsigned level;
        uint32_t left;
        uint32_t right;
    };
    // Level 1 lets through the left half (count 1) but not the right (count 0). Level 0 draws
    // everything, and level 2 passes no pixel, because no count reaches 2.
    const Case cases[] = {{1, kGreen, kBackground}, {0, kGreen, kGreen}, {2, kBackground, kBackground}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        clear();
        GlPolygons batch;
        batch.addTriangleFan(0, fullFan());
        batch.setMask(mask->id(), c.level);
        QuarnTest::GlCallCounter calls;
        batch.render(0);
        // 3553 is GL_TEXTURE_2D. The mask texture is bound only when a level is set.
        EXPECT_EQ(calls.count("glBindTexture(3553, " + std::to_string(mask->id()) + ")"), c.level ? 1 : 0);
        expectPixels({{4, 32, c.left}, {30, 32, c.left}, {34, 32, c.right}, {60, 32, c.right}});
    }
    // The mask acts on lines too.
    clear();
    GlLines lines;
    // At y 10.5 the line runs through the centres of pixel row 10.
    lines.addVertex(0, vertex(0, 10.5f));
    lines.addVertex(0, vertex(64, 10.5f));
    lines.setMask(mask->id(), 1);
    lines.render(0);
    expectPixels({{10, 10, kGreen}, {50, 10, kBackground}});
}

TEST_F(BatchesGlTest, TextureMultipliesTheFill)
{
    const unsigned char texels[16] = {0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255};
    Texture texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 2, texels);
    GlPolygons batch;
    batch.addTriangleFan(0, fullFan());
    batch.setColor({1, 1, 1, 1});
    batch.setTexture(texture.id());
    batch.render(0);
    expectPixels({{32, 32, 0xff00ffff}});
}

TEST_F(BatchesGlTest, LineStippleRunsFollowStippleTypeAndZoom)
{
    struct Case
    {
        const char* name;
        PropertyLine::EStippleType type;
        float zoom;
        int run;
    };
    const Case cases[] = {
        {"fixed on screen at zoom 1", PropertyLine::StippleScreen, 1.0f, 8},
        {"fixed on screen at zoom 2", PropertyLine::StippleScreen, 2.0f, 8},
        {"following a zoom of 2", PropertyLine::StippleZoom, 2.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        handler->setZoom(c.zoom);
        GlLines lines;
        // The stipple position goes from 0 at a to 64 at b, matching the length on screen at zoom
        // 1.
        glmx::vertex3 a = vertex(0, 10.5f);
        glmx::vertex3 b = vertex(64, 10.5f);
        b.position = 64.0f;
        lines.addVertex(0, a);
        lines.addVertex(0, b);
        // 0x00FF gives 8 lit and 8 dark units per 16.
        lines.setStipple(0x00FF);
        lines.setStippleType(c.type);
        lines.render(0);
        // At screen stippling the runs stay 8 pixels long even at zoom 2; zoom-following stippling
        // halves them to 4 at zoom 2.
        const std::vector<PixelRun> row = runs(10);
        ASSERT_GE(row.size(), 4u);
        // Pixel centres sit half a unit along, so the first dash may lose one.
        EXPECT_TRUE(row[0].on);
        EXPECT_GE(row[0].length, c.run - 1);
        EXPECT_LE(row[0].length, c.run);
        // The last run is skipped, since the edge of the surface may cut it. The interior runs
        // alternate: even indices are lit and odd ones are dark.
        for (size_t i = 1; i + 1 < row.size(); ++i) {
            EXPECT_EQ(row[i].on, i % 2 == 0) << i;
            EXPECT_EQ(row[i].length, c.run) << i;
        }
    }
}

// The selection frame leaves its moving phase in the line program; strips
// start their dashes at their own beginning regardless.
TEST_F(BatchesGlTest, LineStripsIgnoreThePhaseOfOtherLines)
{
    GlLines frame;
    frame.addVertex(0, vertex(0, 40.5f));
    frame.addVertex(0, vertex(64, 40.5f));
    frame.setStipple(0x00FF);
    // Offset 5 would shift the strip's first dash to a length of 3, were it carried over to the
    // strip.
    frame.setPositionOffset(5.0f);
    frame.render(0);

    GlLineStrips strips;
    // The w component of each point is its stipple position, here equal to x.
    std::vector<glm::vec4> points = {{0, 10.5f, 0, 0}, {32, 10.5f, 0, 32}, {64, 10.5f, 0, 64}};
    strips.addLineLoop(0, points, kGreenF);
    strips.setStipple(0x00FF);
    strips.render(0);
    const std::vector<PixelRun> row = runs(10);
    ASSERT_GE(row.size(), 2u);
    EXPECT_TRUE(row[0].on);
    // A first dash of 7 or 8 pixels shows the strip started at stipple position 0.
    EXPECT_GE(row[0].length, 7);
    EXPECT_LE(row[0].length, 8);
}

TEST_F(BatchesGlTest, LineStripLoopAndSingleColour)
{
    GlLineStrips strips;
    // The closed triangle has its diagonal at x + y = 61, so pixel (30, 30), with centre (30.5,
    // 30.5), lies on it. (20, 20) is inside, and stays dark because only the outline is drawn.
    strips.addLineLoop(0, std::vector<glm::vec2>{{10.5f, 10.5f}, {50.5f, 10.5f}, {10.5f, 50.5f}, {10.5f, 10.5f}},
                       kGreenF);
    strips.render(0);
    expectPixels({{30, 10, kGreen}, {10, 30, kGreen}, {30, 30, kGreen}, {20, 20, kBackground}});
    // setColor overrides the green given at addLoop without re-adding the loop.
    strips.setColor(kRedF);
    strips.render(0);
    expectPixels({{30, 10, kRed}, {10, 30, kRed}, {20, 20, kBackground}});
}

TEST_F(BatchesGlTest, WideLineIsABandOfItsWidth)
{
    GlPolyLines line;
    // Without anti-aliasing the edge pixels are exactly red, so the exact-colour count in the next
    // loop is reliable.
    line.setAntiAlias(false);
    line.setCapStyle(PropertyLine::CapButt);
    line.setLineWidth(6.0f);
    line.addLine(0, std::vector<glm::vec2>{{10, 32}, {54, 32}}, kRedF);
    line.render(0);
    // A band 6 wide around y 32 covers rows 29..34. The butt caps end it exactly at x 10 and x 54,
    // so pixels 10..53 are red.
    int covered = 0;
    for (int y = 0; y < kSize; ++y)
        covered += fb->pixel(32, y) == kRed ? 1 : 0;
    EXPECT_EQ(covered, 6);
    expectPixels({{32, 29, kRed}, {32, 34, kRed}, {32, 28, kBackground}, {32, 35, kBackground}, {10, 32, kRed},
                  {9, 32, kBackground}, {53, 32, kRed}, {54, 32, kBackground}});

    // A single colour overrides the colour given to addLine.
    line.setColor(kBlueF);
    line.render(0);
    expectPixels({{32, 32, kBlue}});
}

TEST_F(BatchesGlTest, WideLineDrawsBandThenEdgesWhileAntialiased)
{
    GlPolyLines line;
    line.addLine(3, std::vector<glm::vec2>{{10, 32}, {54, 32}}, kRedF);
    {
        QuarnTest::GlCallCounter calls;
        line.render(3);
        line.render();
        std::vector<std::string> draws;
        for (const std::string& call : calls.calls())
            if (call.rfind("glDraw", 0) == 0)
                draws.push_back(call.substr(0, call.find(',')));
        EXPECT_EQ(draws, (std::vector<std::string>{"glDrawArrays(4", "glDrawArrays(1"}));
    }
    line.setAntiAlias(false);
    QuarnTest::GlCallCounter calls;
    line.render(3);
    EXPECT_EQ(calls.count("glDrawArrays"), 1);
    // With anti-aliasing off, only the band is drawn: all of id 3's triangle vertices, starting at
    // 0.
    EXPECT_EQ(calls.count("glDrawArrays(4, 0, " + std::to_string(line.body().objectInfo(3)->count) + ")"), 1);
}

TEST_F(BatchesGlTest, RectanglesOfOneIdInOneCall)
{
    GlTriangleStrips rectangles;
    rectangles.addRectangle(0, 0, 0, 16, 16, kRedF);
    rectangles.addRectangle(0, 16, 0, 16, 16, kRedF);
    // Here setColor only colours rectangles added later without a colour. The red rectangles stay
    // red, and id 1 comes out green.
    rectangles.setColor(kGreenF);
    rectangles.addRectangle(1, 40, 40, 10, 10);
    QuarnTest::GlCallCounter calls;
    rectangles.render(1);
    // Both rectangles of an id go into one indexed draw, with restart indices between them.
    EXPECT_EQ(calls.count("glDrawElements"), 1);
    expectPixels({{45, 45, kGreen}, {39, 45, kBackground}, {8, 8, kBackground}, {24, 8, kBackground}});
    rectangles.render(0);
    // The two red squares span 0..32, so 33 is outside them.
    expectPixels({{8, 8, kRed}, {24, 8, kRed}, {33, 8, kBackground}});
}

// Each batch sets its own blend state: a translucent draw blends even after
// something else turned blending off and changed the blend function.
TEST_F(BatchesGlTest, TranslucentBatchesBlendWhateverStateTheyFind)
{
    const glm::vec4 halfGreen{0, 1, 0, 0.5f};
    GlLines lines;
    lines.addLine(vertex(0, 32.5f, {0, 0}, halfGreen), vertex(64, 32.5f, {0, 0}, halfGreen));
    GlLineStrips strips;
    strips.addLineLoop(0, std::vector<glm::vec2>{{0, 32.5f}, {64, 32.5f}}, halfGreen);
    GlTriangleStrips rectangles;
    rectangles.addRectangle(0, 0, 0, 64, 64, halfGreen);
    GlPolygons polygons;
    polygons.addTriangleFan(0, fullFan());
    polygons.setColor(halfGreen);
    const struct
    {
        const char* name;
        std::function<void()> draw;
    } cases[] = {
        {"GlLines", [&] { lines.render(0); }},
        {"GlLineStrips", [&] { strips.render(0); }},
        {"GlTriangleStrips", [&] { rectangles.render(0); }},
        {"GlPolygons", [&] { polygons.render(0); }},
    };
    // Set once, before the loop; each case then scrambles the raw GL blend state, so the batch has
    // to restore it itself.
    handler->setBlendFunction(GL_SRC_ALPHA);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        c.draw();
        // Half of the green over opaque black; alpha 0.5 * 0.5 + 1 * 0.5.
        expectPixels({{32, 32, 0xbf008000}});
    }
}

TEST_F(BatchesGlTest, PointsTakeTheirOwnSize)
{
    GlPoints points;
    glmx::vertex3 p = vertex(32, 32, {0, 0}, kBlueF);
    p.size = 6.0f;
    points.addPoint(p);
    // The size stored on the vertex, 6, wins over setSize(1). The point covers 29..34 around
    // centre 32.
    points.setSize(1);
    points.render();
    expectPixels({{29, 32, kBlue}, {34, 32, kBlue}, {32, 29, kBlue}, {28, 32, kBackground}, {35, 32, kBackground}});
}

TEST_F(BatchesGlTest, FansDrawTheirRimAndTrianglesTheirType)
{
    GlTriangleFans fans;
    // The first point is the centre. The last repeats (8, 8) so that the rim closes.
    fans.addFan(0, std::vector<glm::vec2>{{32, 32}, {8, 8}, {56, 8}, {56, 56}, {8, 56}, {8, 8}}, kRedF);
    {
        QuarnTest::GlCallCounter calls;
        fans.render(0);
        // The fan with its restart index, then its rim of five points.
        EXPECT_EQ(calls.count("glDrawElements(6, 7, 5125, p)"), 1);
        EXPECT_EQ(calls.count("glDrawElements(3, 6, 5125, p)"), 1);
    }
    expectPixels({{12, 32, kRed}, {32, 52, kRed}, {4, 32, kBackground}});

    clear();
    GlTriangle triangles(GL_TRIANGLES);
    std::vector<glmx::vertex3> two = {vertex(0, 0), vertex(16, 0), vertex(0, 16),
                                      vertex(40, 40), vertex(60, 40), vertex(40, 60)};
    // With GL_TRIANGLES, six vertices give two separate triangles, not a fan; (30, 30) lies
    // between them.
    triangles.addFan(0, two);
    triangles.render(0);
    expectPixels({{4, 4, kGreen}, {44, 44, kGreen}, {30, 30, kBackground}});

    // GlPrimitive draws all sub-primitives of an id in one call.
    GlPrimitive primitive;
    primitive.setType(GL_TRIANGLES);
    primitive.addVertices(0, {vertex(0, 0), vertex(8, 0), vertex(0, 8)});
    primitive.addVertices(0, {vertex(20, 0), vertex(28, 0), vertex(20, 8)});
    QuarnTest::GlCallCounter calls;
    primitive.render(0);
    // 3 + restart + 3 + restart = 8 indices, drawn in one call as triangles.
    EXPECT_EQ(calls.count("glDrawElements(4, 8, 5125, p)"), 1);
    EXPECT_EQ(calls.count("glDrawElements"), 1);
}

// Negative ids and ids never added draw nothing, in every batch.
TEST_F(BatchesGlTest, UnknownAndNegativeIdsDrawNothing)
{
    GlPolygons polygons;
    GlTriangleFans fans;
    GlTriangle triangle(GL_TRIANGLES);
    GlPrimitive primitive;
    GlTriangles triangles;
    GlLines lines;
    GlLineStrips strips;
    GlTriangleStrips rectangles;
    GlPolyLines wide;
    polygons.addTriangleFan(0, fullFan());
    fans.addFan(0, fullFan());
    triangle.addFan(0, fullFan());
    primitive.addVertices(0, fullFan());
    triangles.addOutline(0, fullFan());
    lines.addVertices(0, fullFan());
    strips.addLineLoop(0, fullFan());
    rectangles.addRectangle(0, 0, 0, 64, 64);
    wide.addLine(0, std::vector<glm::vec2>{{0, 32}, {64, 32}});

    const std::vector<std::pair<const char*, std::function<void(int)>>> batches = {
        {"GlPolygons", [&](int id) { polygons.render(id); }},
        {"GlTriangleFans", [&](int id) { fans.render(id); }},
        {"GlTriangle", [&](int id) { triangle.render(id); }},
        {"GlPrimitive", [&](int id) { primitive.render(id); }},
        {"GlTriangles", [&](int id) { triangles.render(id); }},
        {"GlLines", [&](int id) { lines.render(id); }},
        {"GlLineStrips", [&](int id) { strips.render(id); }},
        {"GlTriangleStrips", [&](int id) { rectangles.render(id); }},
        {"GlPolyLines", [&](int id) { wide.render(id); }},
    };
    for (const auto& batch : batches) {
        SCOPED_TRACE(batch.first);
        clear();
        {
            QuarnTest::GlCallCounter calls;
            // A negative id returns before any GL call at all. An id never added may still make
            // other calls, but draws nothing.
            batch.second(-1);
            EXPECT_TRUE(calls.calls().empty()) << calls.calls().front();
            batch.second(7);
            EXPECT_EQ(drawCalls(calls), 0);
        }
        expectPixels({{32, 32, kBackground}});
        QuarnTest::GlCallCounter calls;
        // Id 0 does draw, which shows that the empty results above come from the id and not from
        // the batch.
        batch.second(0);
        EXPECT_GE(drawCalls(calls), 1);
    }
    // Looking an id up leaves an empty entry until the next clearVertex.
    ASSERT_NE(polygons.objectInfo(7), nullptr);
    EXPECT_TRUE(polygons.objectInfo(7)->objects.empty());
    polygons.clearVertex();
    EXPECT_EQ(polygons.objectInfo(7), nullptr);
}

// Render ids index a table: an id far from the others draws as usual, one
// beyond the cap is refused at the add with one line and never drawn.
TEST_F(BatchesGlTest, IdsFarApartDrawAndIdsBeyondTheCapAreRefused)
{
    // 100000 is far from any other id; (1 << 24) + 1 lies past the cap.
    constexpr int kFar = 100000;
    constexpr int kBeyond = (1 << 24) + 1;
    GlPolygons polygons;
    GlTriangleFans fans;
    GlTriangle triangle(GL_TRIANGLES);
    GlPrimitive primitive;
    GlTriangles triangles;
    GlLines lines;
    GlLineStrips strips;
    GlTriangleStrips rectangles;
    struct Batch
    {
        const char* where;
        std::function<void(int)> add;
        std::function<void(int)> render;
        std::function<bool(int)> filed;
    };
    // Each where string is also the prefix of the expected refusal message; both fan batches print
    // the same prefix.
    const std::vector<Batch> batches = {
        {"GlPolygons::fileObject", [&](int id) { polygons.addTriangleFan(id, fullFan()); },
         [&](int id) { polygons.render(id); }, [&](int id) { return polygons.objectInfo(id) != nullptr; }},
        {"GlIndexedFill::fileFan", [&](int id) { fans.addFan(id, fullFan()); }, [&](int id) { fans.render(id); },
         [&](int id) { return fans.objectInfo(id) != nullptr; }},
        {"GlIndexedFill::fileFan", [&](int id) { triangle.addFan(id, fullFan()); },
         [&](int id) { triangle.render(id); }, [&](int id) { return triangle.objectInfo(id) != nullptr; }},
        {"GlPrimitive::addVertices", [&](int id) { primitive.addVertices(id, fullFan()); },
         [&](int id) { primitive.render(id); }, [&](int id) { return primitive.objectInfo(id) != nullptr; }},
        {"GlTriangles::fileRun", [&](int id) { triangles.addOutline(id, fullFan()); },
         [&](int id) { triangles.render(id); }, [&](int id) { return triangles.objectInfo(id) != nullptr; }},
        {"GlLines::addVertices", [&](int id) { lines.addVertices(id, fullFan()); }, [&](int id) { lines.render(id); },
         [&](int id) { return lines.objectInfo(id) != nullptr; }},
        {"GlLineStrips::fileStrip", [&](int id) { strips.addLineLoop(id, fullFan()); },
         [&](int id) { strips.render(id); }, [&](int id) { return strips.objectInfo(id) != nullptr; }},
        {"GlTriangleStrips::addRectangle", [&](int id) { rectangles.addRectangle(id, 0, 0, 64, 64); },
         [&](int id) { rectangles.render(id); }, [&](int id) { return rectangles.objectInfo(id) != nullptr; }},
    };
    for (const Batch& batch : batches) {
        SCOPED_TRACE(batch.where);
        clear();
        batch.add(kFar);
        testing::internal::CaptureStdout();
        batch.add(kBeyond);
        // The refusal is reported once, on stdout, at the add.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string(batch.where) + ": render id " + std::to_string(kBeyond) + " out of range, not filed\n");
        EXPECT_TRUE(batch.filed(kFar));
        EXPECT_FALSE(batch.filed(kBeyond));
        // Filing id 100000 creates no entry for the ids below it.
        EXPECT_FALSE(batch.filed(0));
        {
            QuarnTest::GlCallCounter calls;
            batch.render(kBeyond);
            EXPECT_EQ(drawCalls(calls), 0);
        }
        expectPixels({{32, 32, kBackground}});
        QuarnTest::GlCallCounter calls;
        batch.render(kFar);
        EXPECT_GE(drawCalls(calls), 1);
        // Rendering the refused id does not create an entry for it either.
        EXPECT_FALSE(batch.filed(kBeyond));
    }
}

// GL objects appear at the first draw; arrays go up once per change.
TEST_F(BatchesGlTest, CreatesLazilyAndUploadsOncePerChange)
{
    QuarnTest::GlCallCounter calls;
    GlPolygons batch;
    batch.addTriangleFan(0, fullFan());
    // Adding only fills arrays in memory; no GL call happens until the first render.
    EXPECT_TRUE(calls.calls().empty());

    batch.render(0);
    batch.render(0);
    // The second render reuses the vertex array and the buffers, and uploads nothing more.
    EXPECT_EQ(calls.count("glGenVertexArrays"), 1);
    // Four attribute arrays and the index array.
    EXPECT_EQ(calls.count("glBufferData"), 5);

    batch.addTriangleFan(1, boxFan(0, 0, 8, 8));
    batch.render(1);
    // Appending id 1 changes the size of every array, so all five arrays are sent whole again.
    EXPECT_EQ(calls.count("glBufferData"), 10);

    // After clearVertex the next draw uploads empty arrays and draws nothing.
    calls.reset();
    batch.clearVertex();
    batch.render(0);
    // Five uploads of empty arrays, no draw, and no new vertex array, since the old one is kept.
    EXPECT_EQ(calls.count("glBufferData"), 5);
    EXPECT_EQ(drawCalls(calls), 0);
    EXPECT_EQ(calls.count("glGenVertexArrays"), 0);
}

// A rebuild of the same size sends only the range that differs from the last
// upload, and nothing when nothing differs.
TEST_F(BatchesGlTest, SameSizedRebuildUploadsOnlyTheChangedRange)
{
    GlPolygons batch;
    const auto build = [&](glm::vec4 second) {
        // Each build rebuilds the same shapes from scratch, so the arrays keep their sizes and can
        // be compared with the last upload.
        batch.clearVertex();
        // A ring of 66 vertices first, so the second fan lies well inside the buffers.
        batch.addCircle(0, {16, 16, 0, 1}, kGreenF, 12, 64);
        batch.addTriangleFan(1, boxFan(40, 40, 60, 60, second));
    };
    build(kGreenF);
    batch.render(0);
    batch.render(1);

    QuarnTest::GlCallCounter calls;
    build(kRedF);
    batch.render(0);
    batch.render(1);
    // The arrays kept their sizes, so nothing is reallocated. Only id 1's four colours differ, so
    // exactly one partial upload is made.
    EXPECT_EQ(calls.count("glBufferData"), 0);
    ASSERT_EQ(calls.count("glBufferSubData"), 1) << "only the colours changed";
    for (const std::string& call : calls.calls()) {
        long offset = 0;
        long bytes = 0;
        // %*d skips the buffer target. The range must start inside the colour array, no later than
        // byte 66 * 16 (16 bytes per vec4 colour), and end at its last byte.
        if (std::sscanf(call.c_str(), "glBufferSubData(%*d, %ld, %ld", &offset, &bytes) == 2) {
            EXPECT_GT(offset, 0) << call;
            EXPECT_LE(offset, 66 * 16) << call;
            EXPECT_EQ(offset + bytes, long(batch.colors().size() * sizeof(glm::vec4))) << call;
        }
    }
    expectPixels({{16, 16, kGreen}, {50, 50, kRed}});

    calls.reset();
    build(kRedF);
    batch.render(1);
    // The same content as the last upload sends nothing, not even a buffer bind.
    EXPECT_EQ(calls.count("glBufferData") + calls.count("glBufferSubData") + calls.count("glBindBuffer"), 0);
}

// The single-colour flag chooses the program and outlives clearVertex.
TEST_F(BatchesGlTest, SingleColourProgramStaysAfterClearVertex)
{
    GlPolygons batch;
    batch.addTriangleFan(0, fullFan(kGreenF));
    batch.render(0);
    // Per-vertex colours select the Primitive program.
    EXPECT_EQ(handler->activeId(), unsigned(StandardShaderId::Primitive));
    expectPixels({{32, 32, kGreen}});
    batch.setColor(kRedF);
    batch.clearVertex();
    batch.addTriangleFan(0, fullFan(kGreenF));
    batch.render(0);
    // setColor switched the batch to the single-colour program, and the switch survived
    // clearVertex, so the green vertices are drawn red.
    EXPECT_EQ(handler->activeId(), unsigned(StandardShaderId::PrimitiveSingleColor));
    expectPixels({{32, 32, kRed}});
}
