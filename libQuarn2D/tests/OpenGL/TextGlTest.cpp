// SPDX-License-Identifier: GPL-3.0-or-later
// The distance-field text batch: placement, decoration, blending and its GL objects.
#include "GlCallCounter.h"
#include "GlTestContext.h"

#include "Foundation/MiscFile.h"
#include "Resources/Font.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/GlText.h"
#include "OpenGL/MatrixStack.h"

#include <glm/gtc/matrix_transform.hpp>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Quarn2D;
using namespace Quarn2D::OpenGL;
using QuarnTest::hex;
using QuarnTest::pixelNear;

namespace {

// Draws text with a GlText batch into an offscreen 256 × 128 framebuffer and checks the result
// both as recorded GL calls and as read-back pixels. The fixture sets a centred projection in
// pixel units and a red batch at half scale. Every test draws with the renderer from sans(), which
// lives in a function-local static, so the same FontRender serves all tests in the process.
// Expected positions come from expectedOffsets, which recomputes glyph placement from the font
// metrics. at() converts such positions from drawing units into framebuffer pixels.
const char* const kSans = "../fonts/DejaVuSans.ttf";
constexpr int kWidth = 256;
constexpr int kHeight = 128;
// At half scale, one framebuffer pixel spans two drawing units (1 / kScale).
constexpr double kScale = 0.5;
// Colours are packed as 0xAARRGGBB, the layout fb->pixel and the BGRA read-back use; kRed is
// opaque red.
constexpr uint32_t kRed = 0xffff0000;
constexpr uint32_t kNone = 0x00000000;

FontRender& sans()
{
    // The font is read once per process; EXPECT_TRUE re-reports the stored result on every call,
    // and every caller gets the same renderer.
    static Font font;
    static bool read = font.readFont(kSans);
    EXPECT_TRUE(read);
    return font.renderer(80);
}

// Offsets of the glyphs in atlas pixels, by the placement rule: the text
// box of the metrics is centred on the origin.
std::vector<glm::vec2> expectedOffsets(FontRender& font, const std::string& text, int spacing)
{
    // metrics gives the text box W × H for this spacing, and the box's centre becomes the origin.
    const auto [W, H] = font.metrics(text, spacing);
    std::vector<glm::vec2> offsets;
    double pen = 0;
    unsigned previous = 0;
    for (unsigned char byte : text) {
        // Kerning applies only between a glyph and the one before it, so the first glyph gets
        // none.
        if (!offsets.empty())
            pen += font.kerning(previous, byte);
        const FontRender::Glyph& g = font.glyph(byte);
        // x is the pen plus the glyph's left bearing, moved left by half the box. y is the glyph's
        // bottom (top − height) measured from yMin, moved down by half the box.
        offsets.emplace_back(pen + g.left - W / 2.0, g.top - g.height - font.yMin() - H / 2.0);
        // Spacing and advance move the pen after each glyph, so glyph i sits i × spacing further
        // right than it would with no spacing.
        pen += spacing + g.advance;
        previous = byte;
    }
    return offsets;
}

class TextGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QUARN_REQUIRE_GL();
        handler = &GlHandler::instance();
        ASSERT_TRUE(handler->usable());
        ASSERT_TRUE(sans().isReady());
        // GlHandler is a single shared instance, so the blend function is reset here in case an
        // earlier test left another one.
        handler->setBlendFunction(GL_SRC_ALPHA);
        handler->setViewPort({float(kWidth), float(kHeight)});
        fb = std::make_unique<QuarnTest::GlFramebuffer>(kWidth, kHeight);
        ASSERT_TRUE(fb->complete());
        fb->clear(0, 0, 0, 0);
        // Drawing units are pixels with the origin in the middle.
        MatrixSet(glm::ortho(-kWidth / 2.0f, kWidth / 2.0f, -kHeight / 2.0f, kHeight / 2.0f, -1.0f, 1.0f));
        // A fresh batch per test; it makes no GL objects until its first render, which the
        // call-count tests rely on.
        text = std::make_unique<GlText>();
        text->setIsSdf(sans().isSdf());
        text->setScale(kScale);
        text->setColor({1, 0, 0, 1});
    }

    void TearDown() override
    {
        // The batch goes first, so its GL objects are deleted before the handler's state is reset.
        text.reset();
        if (handler) {
            // Undoes PremultiplyFollowsTheBlendFunction's change on the shared handler.
            handler->setBlendFunction(GL_SRC_ALPHA);
            handler->deactivateShader();
        }
    }

    // Every draw uses left-lower alignment and left-to-right direction; the placement the tests
    // expect is the centred box of expectedOffsets.
    void draw(const std::string& s) { text->render(sans(), s, EAlignLeftLower, EFontLeftToRight); }

    // The pixel that covers the drawing point (x, y) in atlas pixels.
    uint32_t at(double x, double y) { return fb->pixel(int(x * kScale + kWidth / 2), int(y * kScale + kHeight / 2)); }

    GlHandler* handler = nullptr;
    std::unique_ptr<QuarnTest::GlFramebuffer> fb;
    std::unique_ptr<GlText> text;
};

} // namespace

TEST_F(TextGlTest, GlyphOffsetsCentreTheTextBoxAndSpacingWidensItSymmetrically)
{
    const std::string s = "AVog";
    // Offsets are kept per spacing so the two runs can be compared afterwards.
    std::vector<glm::vec2> got[2];
    const int spacings[2] = {0, 6};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(spacings[k]);
        text->setSpacing(spacings[k]);
        // A value no glyph has, so the uniform cache sends every offset.
        handler->activateShader(StandardShaderId::TextureFontSdf);
        handler->setFloatVar("offset", 12345.0f, 0.0f, 0.0f);
        // Counting starts after the uniform reset, so only the draw's own calls are recorded.
        QuarnTest::GlCallCounter calls;
        draw(s);
        for (const std::string& call : calls.calls()) {
            float x = 0, y = 0, z = 0;
            // Each glUniform3f with three floats is taken as one glyph offset, in draw order; %*d
            // skips the uniform location.
            if (std::sscanf(call.c_str(), "glUniform3f(%*d, %f, %f, %f)", &x, &y, &z) == 3)
                got[k].emplace_back(x, y);
        }
        // One draw per character, so 4 here.
        EXPECT_EQ(calls.count("glDrawArrays"), int(s.size()));
        // 6 is GL_TRIANGLE_FAN. 'A' (code 65) starts at (65 − 32) × 4 = 132 in the shared vertex
        // buffer, with four vertices per glyph.
        EXPECT_EQ(calls.count("glDrawArrays(6, 132, 4)"), 1) << "'A' as a fan from its first vertex";
        const std::vector<glm::vec2> want = expectedOffsets(sans(), s, spacings[k]);
        ASSERT_EQ(got[k].size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(got[k][i].x, want[i].x, 0.01) << i;
            EXPECT_NEAR(got[k][i].y, want[i].y, 0.01) << i;
        }
    }
    // Each character moves 6 further than the one before, and the box grows by
    // 6 per gap on both sides alike.
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_NEAR(got[1][i].x - got[0][i].x, 6.0 * i - 6.0 * (s.size() - 1) / 2.0, 0.51) << i;
}

TEST_F(TextGlTest, GlyphInkLiesWhereItsOffsetPutsIt)
{
    FontRender& font = sans();
    // Only 'H' is drawn on a cleared framebuffer, so every inked pixel belongs to it.
    draw("H");
    const FontRender::Glyph& g = font.glyph('H');
    const glm::vec2 offset = expectedOffsets(font, "H", 0)[0];
    // The bounds start inverted; x0 > x1 afterwards means no pixel reached half alpha.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((fb->pixel(x, y) >> 24) >= 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                // x1 and y1 are exclusive, one past the last inked pixel, so they compare directly
                // with offset + width and offset + height.
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
    ASSERT_LE(x0, x1) << "nothing drawn";
    auto px = [](double x) { return x * kScale + kWidth / 2; };
    auto py = [](double y) { return y * kScale + kHeight / 2; };
    // Expected edges map offset and glyph size with the same formula as at(); 1.5 pixels allows
    // for the soft edge of the glyph.
    EXPECT_NEAR(x0, px(offset.x), 1.5);
    EXPECT_NEAR(x1, px(offset.x + g.width), 1.5);
    EXPECT_NEAR(y0, py(offset.y), 1.5);
    EXPECT_NEAR(y1, py(offset.y + g.height), 1.5);
}

TEST_F(TextGlTest, BarsSitOnTheTextBox)
{
    struct Case
    {
        const char* name;
        bool underline;
        bool strike;
        int spacing;
    };
    const Case cases[] = {
        {"underline", true, false, 0},
        {"underline, spaced", true, false, 40},
        {"strike-through", false, true, 0},
        {"both", true, true, 0},
        {"neither", false, false, 0},
    };
    const std::string s = "HH";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a cleared framebuffer. The setters act on the shared batch, so
        // every case sets all three of them.
        fb->clear(0, 0, 0, 0);
        text->setUnderline(c.underline);
        text->setStrikethrough(c.strike);
        text->setSpacing(c.spacing);
        draw(s);
        // The box is measured with the case's spacing, because spacing widens it.
        const auto [W, H] = sans().metrics(s, c.spacing);
        const double left = -W / 2.0;
        const double right = W / 2.0;
        const double bottom = -H / 2.0;
        // One framebuffer pixel in drawing units: 1 / 0.5 = 2. Probes sit one pixel inside or two
        // pixels outside an edge, to stay clear of the boundary pixel.
        const double pixel = 1.0 / kScale;
        // With underline off, the same probes inside the box expect an empty pixel.
        const uint32_t bar = c.underline ? kRed : kNone;
        // The underline spans the box and lies on its bottom edge, one tenth of its height high.
        EXPECT_EQ(at(left + pixel, bottom + pixel), bar) << hex(at(left + pixel, bottom + pixel));
        EXPECT_EQ(at(right - 2 * pixel, bottom + pixel), bar) << hex(at(right - 2 * pixel, bottom + pixel));
        EXPECT_EQ(at(left - 2 * pixel, bottom + pixel), kNone);
        EXPECT_EQ(at(right + pixel, bottom + pixel), kNone);
        // Two pixels below the box, and two pixels above the bar's top at 0.1 × H, must stay
        // empty.
        EXPECT_EQ(at(0, bottom - 2 * pixel), kNone);
        EXPECT_EQ(at(0, bottom + 0.1 * H + 2 * pixel), kNone);
        // The strike-through is centred on the box, between the two glyphs.
        const uint32_t strike = c.strike ? kRed : kNone;
        EXPECT_EQ(at(0, 0), strike) << hex(at(0, 0));
        // The bar reaches at least ±0.04 × H but stops before ±0.05 × H plus two pixels, so it is
        // about a tenth of H thick.
        EXPECT_EQ(at(0, 0.04 * H), strike);
        EXPECT_EQ(at(0, -0.04 * H), strike);
        EXPECT_EQ(at(0, 0.05 * H + 2 * pixel), kNone);
        EXPECT_EQ(at(0, -0.05 * H - 2 * pixel), kNone);
    }
}

TEST_F(TextGlTest, PremultiplyFollowsTheBlendFunction)
{
    const struct
    {
        const char* name;
        GLenum source;
        uint32_t expected;
    } cases[] = {
        {"premultiplied", GL_ONE, 0x80800000},
        {"straight alpha", GL_SRC_ALPHA, 0x40800000},
    };
    // The same 'H' geometry as the ink test, used to aim a probe into its stem.
    const FontRender::Glyph& g = sans().glyph('H');
    const glm::vec2 offset = expectedOffsets(sans(), "H", 0)[0];
    // Half-alpha red over an all-zero framebuffer makes each expected value plain source × factor.
    // With GL_ONE the batch premultiplies, giving red 0x80 and alpha 0x80. With GL_SRC_ALPHA, red
    // 1.0 × 0.5 gives 0x80 while alpha 0.5 × 0.5 gives 0x40.
    text->setColor({1, 0, 0, 0.5f});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fb->clear(0, 0, 0, 0);
        handler->setBlendFunction(c.source);
        draw("H");
        // Inside the left stem, half way up.
        const uint32_t got = at(offset.x + 8, offset.y + g.height / 2);
        EXPECT_TRUE(pixelNear(got, c.expected, 3)) << hex(got);
    }
}

TEST_F(TextGlTest, EmptyTextDrawsNothingAndKeepsTheProgram)
{
    // A first draw builds the batch and activates the SDF shader, so the calls counted afterwards
    // come only from the two draws that should do nothing.
    draw("A");
    QuarnTest::GlCallCounter calls;
    draw("");
    // These two high bytes are expected, like the empty string, to issue no draw.
    draw("\xff\xfe");
    EXPECT_EQ(calls.count("glDrawArrays"), 0);
    // Nothing is drawn, yet the program stays bound: there is no glUseProgram(0).
    EXPECT_EQ(calls.count("glUseProgram(0)"), 0);
    EXPECT_EQ(handler->activeId(), unsigned(StandardShaderId::TextureFontSdf));
}

TEST_F(TextGlTest, MaskIsBoundOnlyWithTextureAndLevel)
{
    GLuint mask = 0;
    // A real texture name is needed so the bind check can look for it by number.
    glGenTextures(1, &mask);
    const struct
    {
        const char* name;
        unsigned texture, level;
        int binds;
    } cases[] = {{"no level", mask, 0, 0}, {"no texture", 0, 2, 0}, {"both", mask, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A texture of 0 or a level of 0 each leaves the mask unbound.
        text->setMask(c.texture, c.level);
        QuarnTest::GlCallCounter calls;
        draw("A");
        // 33985 is GL_TEXTURE1 and 3553 is GL_TEXTURE_2D, so the mask goes to texture unit 1.
        EXPECT_EQ(calls.count("glActiveTexture(33985)"), c.binds);
        EXPECT_EQ(calls.count("glBindTexture(3553, " + std::to_string(mask) + ")"), c.binds);
    }
    // Unbinds the mask from unit 1 and returns to unit 0 before deleting it, so the next test
    // starts from default texture state.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDeleteTextures(1, &mask);
}

TEST_F(TextGlTest, GeometryIsBuiltOnceAndDeletedWithTheBatch)
{
    {
        QuarnTest::GlCallCounter calls;
        draw("Ab");
        draw("Ab");
        // Two draws but one build: the second render creates no texture and uploads no buffer.
        EXPECT_EQ(calls.count("glGenTextures"), 2) << "the atlas and the white texture, once";
        EXPECT_EQ(calls.count("glBufferData"), 2);
    }
    // 896 = (256 − 32) × 4, the slot after 224 four-vertex glyphs laid out as the next line checks
    // for 'A'.
    EXPECT_EQ(text->unitQuadFirstVertex(), 896);
    EXPECT_EQ(sans().glyph('A').firstVertex, ('A' - 32) * 4);
    EXPECT_NE(text->atlasTexture(), 0u);

    QuarnTest::GlCallCounter calls;
    // clear() drops both textures in one two-name glDeleteTextures; the counter prints the pointer
    // argument as p.
    text->clear();
    EXPECT_EQ(calls.count("glDeleteTextures(2, p)"), 1);
    EXPECT_EQ(text->atlasTexture(), 0u);
    draw("Ab");
    // calls was not reset after clear(), so the two glGenTextures counted are those of this
    // rebuild.
    EXPECT_EQ(calls.count("glGenTextures"), 2) << "the next render builds again";
    calls.reset();
    text.reset();
    EXPECT_EQ(calls.count("glDeleteTextures(2, p)"), 1);
    // Destroying the batch frees both textures, its vertex array and its two buffers.
    EXPECT_EQ(calls.count("glDeleteVertexArrays"), 1);
    EXPECT_EQ(calls.count("glDeleteBuffers(2, p)"), 1);
    calls.reset();
    { GlText unused; }
    EXPECT_TRUE(calls.calls().empty()) << "a batch that never drew makes no GL call";
}

// A font's distance field waits for the first batch that uploads its atlas;
// what that batch draws is what an atlas converted at once draws.
TEST_F(TextGlTest, FirstDrawBuildsTheDistanceFieldAndDrawsAsAnEagerAtlas)
{
    std::string bytes;
    // Both fonts load from the same bytes in memory, so the only difference between them is when
    // the field gets built.
    ASSERT_TRUE(Misc::readFile(kSans, bytes));
    const std::string s = "Quarn AVog";
    auto drawn = [&](FontRender& font) {
        fb->clear(0, 0, 0, 0);
        // A new batch per draw, so each font gets its own atlas upload.
        GlText batch;
        batch.setIsSdf(font.isSdf());
        batch.setScale(kScale);
        batch.setColor({1, 0, 0, 1});
        batch.setOutlineColor({0, 0, 1, 1});
        batch.setOutlineWidth(0.1);
        batch.render(font, s, EAlignLeftLower, EFontLeftToRight);
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        // GL_BGRA with GL_UNSIGNED_INT_8_8_8_8_REV packs each pixel as 0xAARRGGBB, the same layout
        // as fb->pixel.
        glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
        return pixels;
    };

    Font eagerFont;
    ASSERT_TRUE(eagerFont.readFont("eager", bytes.data(), int(bytes.size())));
    FontRender& eager = eagerFont.renderer(80);
    // pixelData() is read before the pending check, and the check expects no field to be pending
    // afterwards.
    EXPECT_FALSE(eager.pixelData().empty());
    ASSERT_FALSE(eager.distanceFieldPending());
    const std::vector<uint32_t> want = drawn(eager);

    Font lazyFont;
    ASSERT_TRUE(lazyFont.readFont("lazy", bytes.data(), int(bytes.size())));
    FontRender& lazy = lazyFont.renderer(80);
    // Measuring must give the same box as the eager font while leaving the field pending.
    EXPECT_EQ(lazy.metrics(s, 0), eager.metrics(s, 0));
    ASSERT_TRUE(lazy.distanceFieldPending()) << "measuring built the field";
    // This draw uploads the atlas, which must first build the pending field.
    const std::vector<uint32_t> got = drawn(lazy);
    EXPECT_FALSE(lazy.distanceFieldPending());

    int inked = 0;
    int differ = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        inked += (want[i] >> 24) != 0;
        // Every difference is counted, but only the first five are reported.
        if (got[i] != want[i] && ++differ <= 5)
            ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": " << hex(got[i]) << " instead of "
                          << hex(want[i]);
    }
    EXPECT_EQ(differ, 0);
    // More than 500 inked pixels, so the match is not between two empty frames.
    EXPECT_GT(inked, 500) << "the text was drawn";
}
