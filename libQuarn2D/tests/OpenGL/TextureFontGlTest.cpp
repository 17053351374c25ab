// SPDX-License-Identifier: GPL-3.0-or-later
// The texture font: loading, the queue and what it draws.
#include "GlCallCounter.h"
#include "GlTestContext.h"

#include "Foundation/MiscFile.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/GlTextureFont.h"
#include "OpenGL/MatrixStack.h"
#include "support/TempFolder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

using namespace Quarn2D::OpenGL;
using Font = Quarn2D::OpenGL::GlTextureFont;

namespace {

// Tests run in the programs' layout: the product fonts sit in "../fonts/".
const char* const kSans = "../fonts/DejaVuSans.ttf";
// Exercises the texture font on an offscreen 128 × 64 framebuffer with one unit per pixel and the
// origin at the lower left. The fixture loads the sans font at 16 pixels and requires the load to
// print nothing, since the font reports each load failure as one line on stdout. Text reaches the
// screen in two ways, both built from the same glyph table. addText queues four vertices, four
// texture coordinates and four indices per glyph for a single render() call, and renderFont draws
// a string at once at a given point. kRestart, the largest 32-bit value, follows each glyph's four
// indices in the queue to end its primitive.
constexpr uint32_t kRestart = 0xFFFFFFFFu;

// Starts inverted, so empty() stays true until a pixel widens the box.
struct InkBox
{
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    bool empty() const { return x0 > x1; }
};

// Pixels with at least half alpha; x1 and y1 inclusive.
InkBox inkBox(QuarnTest::GlFramebuffer& fb)
{
    InkBox box;
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x)
            if ((fb.pixel(x, y) >> 24) >= 128) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

class TextureFontGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QUARN_REQUIRE_GL();
        handler = &GlHandler::instance();
        ASSERT_TRUE(handler->usable());
        // The handler is shared across tests, so blending is set here every time.
        handler->setBlendFunction(GL_SRC_ALPHA);
        fb = std::make_unique<QuarnTest::GlFramebuffer>(128, 64);
        ASSERT_TRUE(fb->complete());
        fb->clear(0, 0, 0, 0);
        // One unit per pixel, origin at the lower left.
        MatrixSet(glm::ortho(0.0f, 128.0f, 0.0f, 64.0f, -1.0f, 1.0f));
        font = std::make_unique<Font>();
        // Load messages go to stdout; capturing them keeps the output quiet and lets the test
        // require that a good load prints nothing.
        testing::internal::CaptureStdout();
        const bool loaded = font->load(kSans, 16);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << out;
        EXPECT_EQ(out, "");
    }

    void TearDown() override
    {
        // The font goes before the handler's shader state is reset.
        font.reset();
        if (handler)
            handler->deactivateShader();
    }

    GlHandler* handler = nullptr;
    std::unique_ptr<QuarnTest::GlFramebuffer> fb;
    std::unique_ptr<Font> font;
};

} // namespace

TEST(TextureFontTest, NextPower2IsCappedAt4096)
{
    const struct
    {
        int in, out;
    } cases[] = {{INT_MIN, 1}, {-5, 1}, {0, 1},    {1, 1},       {2, 2},       {3, 4},      {4, 4},
                 {200, 256},   {256, 256}, {2048, 2048}, {2049, 4096}, {5000, 4096}, {INT_MAX, 4096}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Zero, negatives and INT_MIN all give 1. 3 rounds up to 4 and 200 to 256, and exact
        // powers stay as they are. Anything past 2048, even INT_MAX, stops at 4096.
        EXPECT_EQ(Font::nextPower2(c.in), c.out);
    }
}

TEST_F(TextureFontGlTest, LoadFailuresReturnFalseWithTheirMessage)
{
    std::string sans;
    ASSERT_TRUE(Quarn2D::Misc::readFile(kSans, sans));
    const QuarnTest::TempFolder folder;
    // Writes the bytes into the temporary folder. The unnamed ofstream is flushed and closed at
    // the end of its statement, before the path is returned.
    const auto writeTemp = [&folder](const std::string& name, const std::string& bytes) {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const struct
    {
        const char* name;
        std::string path;
        std::string message;
    } cases[] = {
        {"missing file", "/nonexistent/Missing.ttf", "TextureFontSdf::load could not open </nonexistent/Missing.ttf>\n"},
        {"a directory", "../fonts", "TextureFontSdf::load could not open <../fonts>\n"},
        {"not a font", writeTemp("NotAFont.ttf", std::string(4000, 'x')), "FT_New_Face failed"},
        {"empty file", writeTemp("Empty.ttf", ""), "no bytes for"},
        {"header only", writeTemp("HeaderOnly.ttf", sans.substr(0, 12)), "FT_New_Face failed"},
    };
    // The atlas of the fixture's good load, kept to show that each failure leaves it in place.
    const unsigned atlas = font->texture();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(font->load(c.path.c_str(), 16));
        const std::string out = testing::internal::GetCapturedStdout();
        // Each failure prints exactly one line, and that line contains the case's message.
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        // A failed load keeps the font that was there.
        EXPECT_EQ(font->texture(), atlas);
        // 256 is the height the fixture's 16-pixel load produced, as the next test checks.
        EXPECT_EQ(font->textureHeight(), 256);
    }
}

TEST_F(TextureFontGlTest, SansAt16PixelsPacksIntoA256Square)
{
    EXPECT_EQ(font->textureWidth(), 256);
    EXPECT_EQ(font->textureHeight(), 256);
    EXPECT_NE(font->texture(), 0u);
    EXPECT_GT(font->rowHeight(), 10);
    EXPECT_LT(font->rowHeight(), 32);
    const Font::Glyph& h = font->glyph('H');
    EXPECT_GT(h.advance, 8);
    EXPECT_EQ(h.vertices.size(), 4u);
    // The quad runs from the lower-left corner (left, top − height) at index 0 to the upper-right
    // corner (left + width, top) at index 2; texCoords[1] pairs s0 with t1.
    EXPECT_EQ(h.vertices[0], glm::vec3(h.left, h.top - h.height, 0));
    EXPECT_EQ(h.vertices[2], glm::vec3(h.left + h.width, h.top, 0));
    EXPECT_EQ(h.texCoords[1], glm::vec2(h.s0, h.t1));
    // Codes outside the table give the space.
    EXPECT_EQ(&font->glyph(10), &font->glyph(' '));
    // 256 is just past the table, so it too maps to the space glyph.
    EXPECT_EQ(&font->glyph(256), &font->glyph(' '));
}

TEST_F(TextureFontGlTest, QueuedGlyphsFollowAlignmentAndDirection)
{
    const Font::Glyph& a = font->glyph('A');
    const Font::Glyph& b = font->glyph('B');
    const Font::Glyph& space = font->glyph(' ');
    // rh and wAB set the shifts: centring moves by half of each, and right-top moves by the whole
    // of each.
    const float rh = float(font->rowHeight());
    const float wAB = float(a.advance + b.advance);
    const glm::mat4 identity(1.0f);
    // A translation checks that the matrix is applied to the laid-out quads.
    const glm::mat4 moved = glm::translate(identity, glm::vec3(10, 20, 0));
    struct Case
    {
        const char* name;
        std::string text;
        glm::mat4 matrix;
        int alignment;
        int direction;
        // Where each glyph's quad goes, relative to its own corners.
        std::vector<std::pair<const Font::Glyph*, glm::vec2>> glyphs;
    };
    // Downward text is centred on the widest glyph, so both glyphs share the same x shift of −mw /
    // 2.
    const float mw = float(font->maxGlyphWidth());
    const Case cases[] = {
        {"baseline at the origin", "AB", identity, 2, 0, {{&a, {0, 0}}, {&b, {a.advance, 0}}}},
        {"matrix applied", "AB", moved, 2, 0, {{&a, {0, 0}}, {&b, {a.advance, 0}}}},
        {"centred", "AB", identity, 4, 0, {{&a, {-wAB / 2, -rh / 2}}, {&b, {a.advance - wAB / 2, -rh / 2}}}},
        {"right, top", "AB", identity, 6, 0, {{&a, {-wAB, -rh}}, {&b, {a.advance - wAB, -rh}}}},
        {"9 acts as 2", "AB", identity, 9, 0, {{&a, {0, 0}}, {&b, {a.advance, 0}}}},
        {"-1 acts as 2", "AB", identity, -1, 0, {{&a, {0, 0}}, {&b, {a.advance, 0}}}},
        {"right to left", "AB", identity, 2, 1, {{&a, {0, 0}}, {&b, {-a.advance, 0}}}},
        {"downwards, centred", "AB", identity, 4, 2, {{&a, {-mw / 2, -rh}}, {&b, {-mw / 2, -2 * rh}}}},
        {"upwards", "AB", identity, 2, 3, {{&a, {0, 0}}, {&b, {0, rh}}}},
        {"no direction", "AB", identity, 2, 7, {{&a, {0, 0}}, {&b, {0, 0}}}},
        {"line feed draws a space", "A\nB", identity, 2, 0,
         {{&a, {0, 0}}, {&space, {a.advance, 0}}, {&b, {a.advance + space.advance, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue keeps growing across addText calls, so each case starts it empty.
        font->clearVertex();
        font->addText(c.text, c.matrix, Font::Alignment(c.alignment), Font::Direction(c.direction));
        std::vector<uint32_t> indices;
        std::vector<glm::vec3> vertices;
        std::vector<glm::vec2> coords;
        uint32_t next = 0;
        // The expected queue is rebuilt from the glyphs. Each corner is shifted by the case offset
        // and then transformed by the matrix, indices count up, and a restart follows each quad.
        for (const auto& [g, offset] : c.glyphs) {
            for (int k = 0; k < 4; ++k) {
                const glm::vec3 v = g->vertices[k];
                vertices.emplace_back(c.matrix * glm::vec4(v.x + offset.x, v.y + offset.y, v.z, 1));
                coords.push_back(g->texCoords[k]);
                indices.push_back(next++);
            }
            indices.push_back(kRestart);
        }
        EXPECT_EQ(font->queuedIndices(), indices);
        EXPECT_EQ(font->queuedTexCoords(), coords);
        ASSERT_EQ(font->queuedVertices().size(), vertices.size());
        // Positions are compared within 1e-4, since the matrix product may round differently.
        for (size_t i = 0; i < vertices.size(); ++i)
            EXPECT_NEAR(glm::distance(font->queuedVertices()[i], vertices[i]), 0.0f, 1e-4f) << "vertex " << i;
    }
    // A second text continues the numbering.
    font->clearVertex();
    font->addText("A", identity, Font::ELeftBaseline, Font::ELeftToRight);
    font->addText("B", identity, Font::ELeftBaseline, Font::ELeftToRight);
    // Indices carry on from 4 after the first text instead of starting again at 0.
    EXPECT_EQ(font->queuedIndices(), (std::vector<uint32_t>{0, 1, 2, 3, kRestart, 4, 5, 6, 7, kRestart}));
}

TEST_F(TextureFontGlTest, QueueDrawsInOneCallAndNothingAfterClearVertex)
{
    font->clearVertex();
    // Two glyphs queued, giving 2 × (4 + 1) = 10 indices.
    font->addText("AB", glm::mat4(1.0f), Font::ELeftBaseline, Font::ELeftToRight);
    {
        QuarnTest::GlCallCounter calls;
        font->render();
        EXPECT_EQ(calls.count("glDrawElements"), 1);
        // 6 is GL_TRIANGLE_FAN and 5125 is GL_UNSIGNED_INT; the counter prints the pointer as p.
        EXPECT_EQ(calls.count("glDrawElements(6, 10, 5125, p)"), 1);
        // Three uploads, matching the three queued arrays: vertices, texture coordinates and
        // indices.
        EXPECT_EQ(calls.count("glBufferData"), 3);
        calls.reset();
        font->render();
        EXPECT_EQ(calls.count("glBufferData"), 0) << "an unchanged queue is not uploaded again";
        calls.reset();
        font->clearVertex();
        font->render();
        EXPECT_EQ(calls.count("glDrawElements"), 0);
        // Empty text queues nothing, so render stays silent.
        font->addText("", glm::mat4(1.0f), Font::ELeftBaseline, Font::ELeftToRight);
        font->render();
        EXPECT_EQ(calls.count("glDrawElements"), 0);
    }
    // No clear happened in between, so this ink comes from the first render.
    EXPECT_EQ(inkBox(*fb).empty(), false) << "the first render drew";
}

TEST_F(TextureFontGlTest, ImmediateTextSitsOnItsAlignment)
{
    const Font::Glyph& h = font->glyph('H');
    // Two H glyphs, so the text width is twice the advance.
    const float w = 2.0f * h.advance;
    const float rh = float(font->rowHeight());
    const struct
    {
        const char* name;
        int alignment;
        glm::vec2 shift;
    } cases[] = {
        {"baseline", Font::ELeftBaseline, {0, 0}},
        {"centre", Font::ECenter, {-w / 2, -rh / 2}},
        {"right, top", Font::ERightTop, {-w, -rh}},
        {"right, centre", Font::ERightCenter, {-w, -rh / 2}},
    };
    font->setColor({1, 0, 0, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fb->clear(0, 0, 0, 0);
        // Each alignment moves the whole string relative to the point (64, 32).
        font->renderFont(64, 32, "HH", Font::Alignment(c.alignment));
        const InkBox box = inkBox(*fb);
        ASSERT_FALSE(box.empty());
        // The ink starts at the first H's left bearing and ends at the second H's right edge, one
        // advance later.
        const float x0 = 64 + c.shift.x + h.left;
        const float y0 = 32 + c.shift.y + h.top - h.height;
        EXPECT_NEAR(box.x0, x0, 1.0);
        EXPECT_NEAR(box.x1 + 1, x0 + h.advance + h.width, 1.0);
        EXPECT_NEAR(box.y0, y0, 1.0);
        EXPECT_NEAR(box.y1 + 1, y0 + h.height, 1.0);
        // One pixel in from the left ink edge, at half height, lands in the stem and must be red.
        EXPECT_TRUE(QuarnTest::pixelNear(fb->pixel(int(x0) + 1, int(y0) + h.height / 2), 0xffff0000, 8))
            << QuarnTest::hex(fb->pixel(int(x0) + 1, int(y0) + h.height / 2));
    }
}

TEST_F(TextureFontGlTest, QueuedAndImmediateTextDrawTheSamePixelsFromOneInstance)
{
    // The translation puts the queue where renderFont(20, 20, …) puts immediate text, so the two
    // frames can be compared pixel for pixel.
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(20, 20, 0));
    const std::string text = "Hig\x7f\xe9";
    font->renderFont(20, 20, text, Font::ELeftBaseline);
    const std::vector<uint32_t> immediate = fb->pixels();
    ASSERT_FALSE(inkBox(*fb).empty());

    fb->clear(0, 0, 0, 0);
    font->clearVertex();
    font->addText(text, at, Font::ELeftBaseline, Font::ELeftToRight);
    font->render();
    // Queued text at the translated origin must match the immediate text exactly.
    EXPECT_EQ(fb->pixels(), immediate);

    // The queue replaced the glyph quads in the buffers; both kinds still draw.
    fb->clear(0, 0, 0, 0);
    font->renderFont(20, 20, text, Font::ELeftBaseline);
    EXPECT_EQ(fb->pixels(), immediate);
    fb->clear(0, 0, 0, 0);
    // render() draws the queue again without any text being re-added.
    font->render();
    EXPECT_EQ(fb->pixels(), immediate);
}

TEST_F(TextureFontGlTest, UntrustedFontsStayInsideTheAtlas)
{
    std::string sans;
    ASSERT_TRUE(Quarn2D::Misc::readFile(kSans, sans));
    std::string flipped = sans;
    // Every 97th byte from offset 2000 onward is XORed with 0x5a; the first 2000 bytes stay
    // intact.
    for (size_t i = 2000; i < flipped.size(); i += 97)
        flipped[i] = char(flipped[i] ^ 0x5a);
    const struct
    {
        const char* name;
        std::string bytes;
        int pixelSize;
    } cases[] = {
        {"truncated", sans.substr(0, sans.size() / 3), 16},
        {"bytes flipped", flipped, 16},
        {"glyphs larger than a row", sans, 1000},
        {"negative size", sans, -4},
        {"size 0", sans, 0},
        {"some glyphs too large", sans, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Font f;
        testing::internal::CaptureStdout();
        // Output is captured and discarded. A case that fails to load is skipped, since only
        // loaded fonts must obey the limits below.
        const bool loaded = f.loadData(c.name, c.bytes.data(), int(c.bytes.size()), c.pixelSize);
        testing::internal::GetCapturedStdout();
        if (!loaded)
            continue;
        // Whatever the input, the atlas is at most 256 wide and at most 4096 high, the cap
        // nextPower2 applies.
        EXPECT_LE(f.textureWidth(), 256);
        EXPECT_LE(f.textureHeight(), 4096);
        EXPECT_LE(f.rowHeight(), 252);
        // Codes 32 to 255 cover the whole glyph table.
        for (unsigned code = 32; code < 256; ++code) {
            const Font::Glyph& g = f.glyph(code);
            EXPECT_LE(g.width, 252) << code;
            EXPECT_LE(g.height, 252) << code;
            // A glyph placed below a capped atlas keeps its advance but names no pixel.
            if (g.width > 0 && g.height > 0) {
                EXPECT_TRUE(g.s0 >= 0 && g.s0 < g.s1 && g.s1 <= 1.0f) << code;
                EXPECT_TRUE(g.t0 >= 0 && g.t0 < g.t1 && g.t1 <= 1.0f) << code;
            }
        }
        // Draws with the damaged font to exercise the render path as well.
        f.renderFont(10, 10, "AWg", Font::ELeftBaseline);
    }
}

TEST_F(TextureFontGlTest, DestructionDeletesTheGlObjects)
{
    QuarnTest::GlCallCounter calls;
    font.reset();
    // One atlas texture, one vertex array and three buffers.
    EXPECT_EQ(calls.count("glDeleteTextures"), 1);
    EXPECT_EQ(calls.count("glDeleteVertexArrays"), 1);
    EXPECT_EQ(calls.count("glDeleteBuffers"), 3);
    calls.reset();
    { Font unused; }
    EXPECT_TRUE(calls.calls().empty()) << "an instance that never loaded makes no GL call";
}
