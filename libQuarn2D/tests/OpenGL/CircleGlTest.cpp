// SPDX-License-Identifier: GPL-3.0-or-later
// The immediate-mode circle: its fan, its own colour and state, its pattern.
#include "GlCallCounter.h"
#include "GlTestContext.h"

#include "OpenGL/Circle.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/MatrixStack.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>

using namespace Quarn2D::OpenGL;
using QuarnTest::hex;
using QuarnTest::pixelNear;

namespace {

// Framebuffer side in pixels. With the ortho projection set in SetUp, one drawing unit is one
// pixel and the origin falls on pixel 32 in each direction.
constexpr int kSize = 64;
constexpr uint32_t kBlue = 0xff0000ff;
constexpr uint32_t kNone = 0x00000000;

class CircleGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QUARN_REQUIRE_GL();
        handler = &GlHandler::instance();
        ASSERT_TRUE(handler->usable());
        handler->setBlendFunction(GL_SRC_ALPHA);
        handler->setViewPort({float(kSize), float(kSize)});
        fb = std::make_unique<QuarnTest::GlFramebuffer>(kSize, kSize);
        ASSERT_TRUE(fb->complete());
        // Transparent black, so any pixel the circle leaves untouched reads back as kNone.
        fb->clear(0, 0, 0, 0);
        // Pixels, with the origin in the middle of the framebuffer.
        MatrixSet(glm::ortho(-kSize / 2.0f, kSize / 2.0f, -kSize / 2.0f, kSize / 2.0f, -1.0f, 1.0f));
        // Opaque fill colour, which the tests read back as kBlue wherever the circle covers a
        // pixel.
        circle.setColor({0, 0, 1, 1});
    }

    void TearDown() override
    {
        // handler is still null when SetUp stopped before fetching the instance, so teardown then
        // makes no GL call.
        if (handler) {
            // Releases the circle's GL objects while the context still exists.
            circle.clear();
            handler->deactivateShader();
        }
    }

    // Leaves program 13 with every switch that could hide or recolour a fill.
    void spoilProgram13()
    {
        handler->activateShader(StandardShaderId::PrimitiveSingleColor);
        // An all-zero pattern: a fill that honoured this stipple would draw no pixel at all.
        const int empty[32] = {};
        handler->setIntVar("fillUse", 1);
        handler->setFloatVar("fillValue", 0.0f);
        handler->setIntVar("textureUse", 1);
        handler->setIntVar("maskLevel", 3);
        handler->setIntVar("stippleUse", 1);
        handler->setStippleVar("stipplePattern", empty);
        handler->setIntVar("lineStipple", 2);
        handler->setIntVar("gradient", 1);
        handler->setFloatVar("color1", 1.0f, 1.0f, 0.0f, 1.0f);
        handler->setFloatVar("color2", 0.0f, 1.0f, 0.0f, 1.0f);
        handler->setFloatVar("baseColor", 0.0f, 0.0f, 0.0f, 0.0f);
        handler->setFloatVar("zoom", 7.0f);
        handler->deactivateShader();
    }

    // The pixel whose centre lies at (x, y) from the origin.
    uint32_t at(double x, double y) { return fb->pixel(int(std::floor(x + kSize / 2)), int(std::floor(y + kSize / 2))); }

    void expectDisc(double radius)
    {
        // Samples 16 directions, 22.5 degrees apart, 1.5 pixels inside and outside the rim. For
        // radius 20 that is 18.5 and 21.5 along each direction, so a 64-segment fan passes while a
        // wrong radius or a missing fill fails.
        for (int k = 0; k < 16; ++k) {
            const double a = k * M_PI / 8;
            const double c = std::cos(a);
            const double s = std::sin(a);
            EXPECT_EQ(at((radius - 1.5) * c, (radius - 1.5) * s), kBlue) << "inside at " << k;
            EXPECT_EQ(at((radius + 1.5) * c, (radius + 1.5) * s), kNone) << "outside at " << k;
        }
        EXPECT_EQ(at(0, 0), kBlue);
    }

    GlHandler* handler = nullptr;
    std::unique_ptr<QuarnTest::GlFramebuffer> fb;
    // One circle per test, so the vertices it holds start fresh in each test.
    Circle circle;
};

} // namespace

TEST(CircleTest, FanStartsAtTheCentreAndRunsClockwiseFromTheTop)
{
    Circle circle;
    // Four segments give the centre and then five rim points. The first rim point is repeated at
    // the end to close the fan, which is why six vertices are expected.
    circle.setCircle(20, 4);
    const glm::vec3 want[] = {{0, 0, 0}, {0, 20, 0}, {20, 0, 0}, {0, -20, 0}, {-20, 0, 0}, {0, 20, 0}};
    ASSERT_EQ(circle.vertices().size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(glm::distance(circle.vertices()[i], want[i]), 0.0f, 1e-5f) << i;
    // After clearing, zero and negative segment counts must add no vertices.
    circle.clearVertex();
    circle.setCircle(20, 0);
    circle.setCircle(20, -3);
    EXPECT_TRUE(circle.vertices().empty());
}

TEST(CircleTest, PatternRowsReadTheStippleBytesMostSignificantBitFirst)
{
    // 32 rows of 4 bytes, with bytes 4r to 4r+3 holding row r.
    unsigned char stipple[128] = {};
    stipple[0] = 0x80;  // row 0, column 0
    stipple[3] = 0x01;  // row 0, column 31
    stipple[5] = 0x40;  // row 1, column 9
    stipple[127] = 0xff; // row 31, columns 24 to 31
    int rows[32];
    // Column c of a row becomes bit c, and a byte's top bit is its lowest column. So byte 5 = 0x40
    // is row 1, column 8+1 = 9, and that gives 1 << 9.
    Circle::patternRows(stipple, rows);
    EXPECT_EQ(uint32_t(rows[0]), 0x80000001u);
    EXPECT_EQ(uint32_t(rows[1]), 1u << 9);
    EXPECT_EQ(uint32_t(rows[31]), 0xff000000u);
    for (int r = 2; r < 31; ++r)
        EXPECT_EQ(rows[r], 0) << r;
}

TEST_F(CircleGlTest, FillsADiscInItsColourWhateverTheProgramHeld)
{
    spoilProgram13();
    // With blending off, each covered pixel takes the fill colour exactly.
    glDisable(GL_BLEND);
    circle.clearVertex();
    circle.setCircle(20, 64);
    circle.render();
    expectDisc(20);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CircleGlTest, PatternGoesThroughTheFillPatternOnePixelPerBit)
{
    unsigned char stripes[128];
    for (unsigned char& byte : stripes)
        byte = 0xaa; // even window columns only
    spoilProgram13();
    circle.setPattern(stripes);
    circle.setCircle(20, 64);
    circle.render();
    // x from -10 to 9 on the centre row covers window columns 22 to 41. These all lie inside the
    // radius-20 disc, so only the pattern decides which are lit.
    for (int x = -10; x < 10; ++x) {
        const int column = x + kSize / 2;
        EXPECT_EQ(fb->pixel(column, kSize / 2), column % 2 == 0 ? kBlue : kNone) << "column " << column;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "no polygon-stipple call in a core context";

    fb->clear(0, 0, 0, 0);
    // A null pattern goes back to a plain fill over the same vertices.
    circle.setPattern(nullptr);
    circle.render();
    expectDisc(20);
}

TEST_F(CircleGlTest, NewVerticesAreUploadedAndClearForgetsItsNames)
{
    // Radius 10 leaves the point (15, 0) outside the disc.
    circle.setCircle(10, 64);
    circle.render();
    EXPECT_EQ(at(15, 0), kNone);

    // Appending without clearVertex still reaches the GPU.
    fb->clear(0, 0, 0, 0);
    // Without clearVertex this appends a second fan. A render that reused only the first upload
    // would leave (15, 0) empty.
    circle.setCircle(20, 64);
    circle.render();
    EXPECT_EQ(at(15, 0), kBlue);

    // After clear the next render makes new GL objects instead of using deleted ones.
    fb->clear(0, 0, 0, 0);
    circle.clear();
    circle.clearVertex();
    circle.setCircle(20, 64);
    {
        // The counts cover this one render: exactly one new vertex array and one buffer upload.
        QuarnTest::GlCallCounter calls;
        circle.render();
        EXPECT_EQ(calls.count("glGenVertexArrays"), 1);
        EXPECT_EQ(calls.count("glBufferData"), 1);
    }
    expectDisc(20);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CircleGlTest, NoCircleDrawsNothing)
{
    // Render with no vertices, and again after a zero-segment request, must draw nothing and
    // create no vertex array.
    QuarnTest::GlCallCounter calls;
    circle.render();
    circle.setCircle(20, 0);
    circle.render();
    EXPECT_EQ(calls.count("glDrawArrays"), 0);
    EXPECT_EQ(calls.count("glGenVertexArrays"), 0);
}
