// SPDX-License-Identifier: GPL-3.0-or-later
#include "Resources/DistanceField.h"
#include "Resources/Font.h"
#include "Resources/FontRender.h"
#include "Foundation/MiscFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Quarn2D;

namespace {

// Tests run in the programs' layout: the product fonts sit in "../fonts/".
const char* const kSans = "../fonts/DejaVuSans.ttf";

FontRender& sansRenderer()
{
    static Font font;
    static bool read = font.readFont(kSans);
    EXPECT_TRUE(read);
    return font.renderer(80);
}

std::vector<unsigned char> distanceField(std::vector<unsigned char> image, int width, int height)
{
    std::vector<float> scratch(size_t(width) * height * 3);
    EXPECT_EQ(sdfBuildDistanceFieldFast(image.data(), width, 8.0f, image.data(), width, height, width,
                                        reinterpret_cast<unsigned char*>(scratch.data())),
              1);
    return image;
}

// Offset of a table of a TrueType file; 0 when it is not there.
size_t tableOffset(const std::string& font, const char* tag)
{
    auto u8 = [&](size_t i) { return size_t(uint8_t(font[i])); };
    const size_t tables = (u8(4) << 8) | u8(5);
    for (size_t i = 0; i < tables; ++i) {
        const size_t rec = 12 + 16 * i;
        if (font.compare(rec, 4, tag) == 0)
            return (u8(rec + 8) << 24) | (u8(rec + 9) << 16) | (u8(rec + 10) << 8) | u8(rec + 11);
    }
    return 0;
}

unsigned char atlasAt(const FontRender& r, uint64_t x, uint64_t y)
{
    return r.pixelData()[y * r.textureWidth() + x];
}

} // namespace

TEST(FontRenderTest, NextPower2)
{
    const struct
    {
        unsigned in, out;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 8}, {64, 64}, {65, 128}, {0x80000000u, 0x80000000u}, {0x80000001u, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(FontRender::nextPower2(c.in), c.out);
    }
}

TEST(FontRenderTest, ShelfPackingFollowsTheRule)
{
    // 95 glyphs 90 pixels wide: a 2048 atlas, 18 glyphs 108 pixels apart per shelf.
    const FontRender::Layout many = FontRender::layoutAtlas(std::vector<unsigned>(95, 90), 90, 100);
    EXPECT_EQ(many.width, 2048u);
    ASSERT_EQ(many.places.size(), 95u);
    for (size_t i = 0; i < many.places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(many.places[i].x, 18 + 108 * (i % 18));
        EXPECT_EQ(many.places[i].y, 18 + 118 * (i / 18));
    }
    EXPECT_EQ(many.height, 1024u); // last shelf at 608, + 118

    // The shelf test is strict: w + x + 18 must stay below W - 18.
    const struct
    {
        const char* name;
        unsigned w;
        uint64_t x, y, height;
    } edges[] = {{"fits", 9, 18, 18, 64}, {"touches the edge", 10, 18, 41, 64}};
    for (const auto& e : edges) {
        SCOPED_TRACE(e.name);
        const FontRender::Layout one = FontRender::layoutAtlas({e.w}, 10, 5);
        EXPECT_EQ(one.width, 64u);
        EXPECT_EQ(one.places[0].x, e.x);
        EXPECT_EQ(one.places[0].y, e.y);
        EXPECT_EQ(one.height, e.height);
    }
}

TEST(FontRenderTest, DistanceFieldOfASquare)
{
    const int n = 40;
    std::vector<unsigned char> square(n * n, 0);
    for (int y = 8; y < 32; ++y)
        for (int x = 8; x < 32; ++x)
            square[y * n + x] = 255;
    const std::vector<unsigned char> field = distanceField(square, n, n);
    // Along row 20 the contour lies at x = 7.5 and 31.5; 8 pixels reach from
    // 128 down to 0 and up to 255.
    const struct
    {
        int x;
        int value;
    } row[] = {{0, 0}, {3, 55}, {7, 119}, {8, 135}, {12, 199}, {20, 255}, {31, 135}, {32, 119}, {39, 0}};
    for (const auto& p : row) {
        SCOPED_TRACE(p.x);
        EXPECT_EQ(field[20 * n + p.x], p.value);
    }

    // Nothing to measure from: outside stays 0, inside 255.
    for (unsigned char fill : {0, 255}) {
        const std::vector<unsigned char> flat = distanceField(std::vector<unsigned char>(16 * 16, fill), 16, 16);
        EXPECT_EQ(std::set<unsigned char>(flat.begin(), flat.end()), std::set<unsigned char>{fill});
    }
}

TEST(FontRenderTest, SansAtlasFollowsThePackingRule)
{
    FontRender& r = sansRenderer();
    ASSERT_TRUE(r.isReady());
    EXPECT_TRUE(r.isSdf());
    const uint64_t W = r.textureWidth();
    const uint64_t H = r.textureHeight();
    EXPECT_EQ(r.pixelData().size(), W * H);

    // Slots back from the texture rectangles: (x - 8) / W and (y - 8) / H.
    std::vector<FontRender::Slot> slots;
    for (unsigned c = 32; c <= 255; ++c) {
        const FontRender::Glyph& g = r.glyph(c);
        if (g.uMax > 0)
            slots.push_back({uint64_t(std::lround(g.uMin * W)) + 8, uint64_t(std::lround(g.vMin * H)) + 8});
    }
    ASSERT_GT(slots.size(), 180u); // Latin-1 without the control codes
    const uint64_t perRow = uint64_t(std::sqrt(double(slots.size()))) + 1;
    EXPECT_EQ(W, FontRender::nextPower2(unsigned((r.maxWidth() + 18) * perRow)));

    const uint64_t shelf = r.maxHeight() + 18;
    EXPECT_EQ(slots.front().x, 18u);
    EXPECT_EQ(slots.front().y, 18u);
    for (size_t i = 1; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((slots[i].y - 18) % shelf, 0u);
        if (slots[i].y == slots[i - 1].y)
            EXPECT_GE(slots[i].x, slots[i - 1].x + 18);
        else
            EXPECT_TRUE(slots[i].y == slots[i - 1].y + shelf && slots[i].x == 18);
    }
    EXPECT_EQ(H, FontRender::nextPower2(unsigned(slots.back().y + shelf)));
}

TEST(FontRenderTest, GlyphIsStoredUpsideDownInsideItsRectangle)
{
    FontRender& r = sansRenderer();
    ASSERT_TRUE(r.isReady());
    const float W = float(r.textureWidth());
    const float H = float(r.textureHeight());
    const FontRender::Glyph& L = r.glyph('L');
    EXPECT_FLOAT_EQ(L.uMax - L.uMin, (L.width + 16) / W);
    EXPECT_FLOAT_EQ(L.vMax - L.vMin, (L.height + 16) / H);
    EXPECT_GT(L.advance, 0);

    // The bitmap starts one pixel into the slot, its bottom row lowest.
    const uint64_t x = uint64_t(std::lround(L.uMin * W)) + 9;
    const uint64_t y = uint64_t(std::lround(L.vMin * H)) + 9;
    const uint64_t right = x + uint64_t(L.width) - 4;
    EXPECT_GT(atlasAt(r, right, y + 4), 127) << "foot of the L";
    EXPECT_LT(atlasAt(r, right, y + uint64_t(L.height) - 4), 128) << "empty upper right";
    EXPECT_LT(atlasAt(r, x - 8, y - 8), 128) << "margin";
}

TEST(FontRenderTest, MetricsAddAdvancesKerningAndSpacing)
{
    FontRender& r = sansRenderer();
    ASSERT_TRUE(r.isReady());
    const float a = r.glyph('A').advance;
    const float v = r.glyph('V').advance;
    const int kern = r.kerning('A', 'V');
    EXPECT_LT(kern, 0);
    const struct
    {
        const char* text;
        int spacing;
        int width;
    } cases[] = {
        {"A", 7, int(a)},
        {"AV", 5, int(a + kern + v + 5)},
        {"AV", 0, int(a + kern + v)},
        {"VA\xC3\xBF", 3, int(v + r.kerning('V', 'A') + a + r.kerning('A', 0xFF) + r.glyph(0xFF).advance + 6)},
    };
    const int height = r.metrics("A", 0).second;
    EXPECT_GT(height, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(r.metrics(c.text, c.spacing), std::make_pair(c.width, height));
    }
    EXPECT_EQ(r.metrics("g|", 0).second, height);
    EXPECT_EQ(r.metrics("", 4), std::make_pair(0, 0));
    // NULs are dropped: they neither break the kerning pair nor add spacing.
    EXPECT_EQ(r.metrics(std::string("A\0V", 3), 5), r.metrics("AV", 5));
    EXPECT_EQ(r.metrics(std::string("\0A\0", 3), 7), r.metrics("A", 7));
    EXPECT_EQ(r.metrics(std::string(2, '\0'), 4), std::make_pair(0, 0));
    // A code point the face lacks has no kerning and no advance.
    EXPECT_EQ(r.kerning('A', 0x4E00), 0);
    EXPECT_EQ(r.metrics("A\xE4\xB8\x80", 0).first, int(a));
    EXPECT_DOUBLE_EQ(r.scale(80), 0.5);
}

TEST(FontRenderTest, EmptyRendererMeasuresNothing)
{
    FontRender r;
    EXPECT_FALSE(r.isReady());
    EXPECT_EQ(r.scale(12), 0.0);
    EXPECT_EQ(r.metrics("AV", 5), std::make_pair(0, 0));
    EXPECT_EQ(r.kerning('A', 'V'), 0);
    EXPECT_EQ(r.textureWidth(), 0u);
    EXPECT_TRUE(r.pixelData().empty());
    FontRender next;
    EXPECT_EQ(next.id(), r.id() + 1);
}

// Font files come with view files: a face whose glyphs are out of all
// proportion must neither allocate without bound nor write past the atlas.
TEST(FontRenderTest, OversizeFontsAreRefused)
{
    std::string sans;
    ASSERT_TRUE(Misc::readFile(kSans, sans));
    const struct
    {
        const char* name;
        int unitsPerEm;
        bool ready;
    } cases[] = {
        // Four times the size: the atlas would pass the pixel cap.
        {"atlas too large", 512, false},
        // Every inked glyph far larger than the pixel size is left out.
        {"glyphs too large", 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = sans;
        const size_t head = tableOffset(bytes, "head");
        ASSERT_NE(head, 0u);
        bytes[head + 18] = char(c.unitsPerEm >> 8);
        bytes[head + 19] = char(c.unitsPerEm & 0xFF);
        Font font;
        ASSERT_TRUE(font.readFont(c.name, bytes.data(), int(bytes.size())));
        FontRender& r = font.renderer(80);
        EXPECT_EQ(r.isReady(), c.ready);
        EXPECT_LE(uint64_t(r.textureWidth()) * r.textureHeight(), uint64_t(1) << 24);
        EXPECT_EQ(r.glyph('A').width, 0);
        EXPECT_LE(r.maxWidth(), 640u);
        EXPECT_LE(r.maxHeight(), 640u);
    }
}

// Texts measure at load; only drawing needs the distance field, so it waits
// for the first read of the atlas and then matches one built at once.
TEST(FontRenderTest, DistanceFieldWaitsForTheFirstReadOfTheAtlas)
{
    std::string bytes;
    ASSERT_TRUE(Misc::readFile(kSans, bytes));
    Font eagerFont;
    Font lazyFont;
    ASSERT_TRUE(eagerFont.readFont("eager", bytes.data(), int(bytes.size())));
    ASSERT_TRUE(lazyFont.readFont("lazy", bytes.data(), int(bytes.size())));
    FontRender& eager = eagerFont.renderer(80);
    const std::vector<unsigned char> field = eager.pixelData();
    EXPECT_FALSE(eager.distanceFieldPending());

    FontRender& lazy = lazyFont.renderer(80);
    ASSERT_TRUE(lazy.isReady());
    EXPECT_TRUE(lazy.distanceFieldPending());
    // Everything a text measures with, and nothing of it builds the field.
    EXPECT_EQ(lazy.metrics("AVog\xC3\xBF", 3), eager.metrics("AVog\xC3\xBF", 3));
    EXPECT_EQ(lazy.kerning('A', 'V'), eager.kerning('A', 'V'));
    EXPECT_EQ(lazy.yMin(), eager.yMin());
    EXPECT_EQ(lazy.scale(20), eager.scale(20));
    EXPECT_EQ(lazy.textureWidth(), eager.textureWidth());
    EXPECT_EQ(lazy.textureHeight(), eager.textureHeight());
    for (unsigned c = 32; c <= 255; ++c) {
        const FontRender::Glyph& a = lazy.glyph(c);
        const FontRender::Glyph& b = eager.glyph(c);
        EXPECT_TRUE(a.uMin == b.uMin && a.vMin == b.vMin && a.uMax == b.uMax && a.vMax == b.vMax &&
                    a.left == b.left && a.top == b.top && a.advance == b.advance && a.width == b.width &&
                    a.height == b.height)
            << "glyph " << c;
    }
    EXPECT_TRUE(lazy.isSdf());
    EXPECT_TRUE(lazy.distanceFieldPending());

    // The first read converts, later reads see the same bytes: converting a
    // field a second time would change them.
    const FontRender& reader = lazy;
    EXPECT_TRUE(reader.pixelData() == field);
    EXPECT_FALSE(lazy.distanceFieldPending());
    EXPECT_TRUE(reader.pixelData() == field);

    // A field, not coverage: below the foot of the L, outside its bitmap,
    // the field still falls off toward 0 instead of being 0.
    const FontRender::Glyph& L = lazy.glyph('L');
    const uint64_t x = uint64_t(std::lround(L.uMin * lazy.textureWidth())) + 9 + uint64_t(L.width) / 2;
    const uint64_t y = uint64_t(std::lround(L.vMin * lazy.textureHeight())) + 9;
    const int below = atlasAt(lazy, x, y - 3);
    EXPECT_GT(below, 40);
    EXPECT_LT(below, 128);

    FontRender empty;
    EXPECT_FALSE(empty.distanceFieldPending());
    EXPECT_TRUE(empty.pixelData().empty());
}
