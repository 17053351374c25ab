// SPDX-License-Identifier: GPL-3.0-or-later
// What the standard programs draw, read back from a 32 x 32 framebuffer.
#include "GlTestContext.h"

#include "OpenGL/GlHandler.h"
#include "OpenGL/MatrixStack.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

using namespace Quarn2D::OpenGL;
using QuarnTest::hex;
using QuarnTest::pixelNear;

namespace {

// Side of the square framebuffer; with the ortho matrix from SetUp one unit is one pixel, so pixel
// (x, y) is the square from x to x + 1 and y to y + 1.
constexpr int kSize = 32;

// One interleaved vertex of eleven floats; draw() reads each field at its offsetof within a stride
// of sizeof(Vertex).
struct Vertex
{
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float position;
    float size;
};

// Uploads the vertices at the fixed attribute locations and draws them.
void draw(GLenum mode, const std::vector<Vertex>& vertices)
{
    // Each call makes its own vertex array and buffer and deletes them after the draw, so no draw
    // depends on buffers left by another.
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    // Locations 0, 2, 4, 5 and 6 take position, UV, colour, the stipple position and the point
    // size; locations 1 and 3 stay disabled in this fresh vertex array.
    const struct
    {
        GLuint location;
        GLint components;
        size_t offset;
    } attributes[] = {{0, 3, offsetof(Vertex, x)},
                      {2, 2, offsetof(Vertex, u)},
                      {4, 4, offsetof(Vertex, r)},
                      {5, 1, offsetof(Vertex, position)},
                      {6, 1, offsetof(Vertex, size)}};
    for (const auto& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(a.offset));
    }
    MatrixActivate();
    glDrawArrays(mode, 0, GLsizei(vertices.size()));
    // The vertex array is unbound before it is deleted, leaving 0 bound for whatever GL calls
    // follow.
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

// A rectangle in pixels with UV 0..1 over it; "position" runs along x.
std::vector<Vertex> quad(float x0, float y0, float x1, float y1, glm::vec4 c = {0, 1, 0, 1})
{
    // Builds one vertex in colour c whose position equals its x and whose size is 1; the six
    // vertices form two triangles sharing the diagonal from (x0, y0) to (x1, y1), for
    // GL_TRIANGLES.
    auto v = [&](float x, float y, float u, float t) {
        return Vertex{x, y, 0, u, t, c.r, c.g, c.b, c.a, x, 1};
    };
    return {v(x0, y0, 0, 0), v(x1, y0, 1, 0), v(x1, y1, 1, 1), v(x0, y0, 0, 0), v(x1, y1, 1, 1), v(x0, y1, 0, 1)};
}

std::vector<Vertex> fullQuad(glm::vec4 c = {0, 1, 0, 1})
{
    // Covers all 32 x 32 pixels, with u and v running from 0 at the lower left to 1 at the upper
    // right.
    return quad(0, 0, kSize, kSize, c);
}

// A texture whose every texel is the given RGBA8 value.
class SolidTexture
{
public:
    // Four identical texels make the 2 x 2 image, so any UV samples the same value; nearest
    // filtering keeps it exact, and unit 0 is made active again so later texture calls do not land
    // on this unit.
    SolidTexture(GLenum unit, unsigned char r, unsigned char g, unsigned char b, unsigned char a) : mUnit(unit)
    {
        const unsigned char texel[16] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
        glActiveTexture(unit);
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glActiveTexture(GL_TEXTURE0);
    }
    ~SolidTexture()
    {
        // The texture is unbound from its own unit before deletion, and unit 0 is left active as
        // the constructor left it.
        glActiveTexture(mUnit);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        glDeleteTextures(1, &mTexture);
    }
    SolidTexture(const SolidTexture&) = delete;
    SolidTexture& operator=(const SolidTexture&) = delete;

private:
    GLenum mUnit;
    GLuint mTexture = 0;
};

// Mask counts: left half 2, right half 1, on unit 1 as the batches bind it.
class MaskTexture
{
public:
    MaskTexture()
    {
        // One float per pixel, indexed y * kSize + x: columns 0 to 15 hold 2 and columns 16 to 31
        // hold 1, with nearest filtering so no pixel reads a blend of the two.
        std::vector<float> counts(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                counts[size_t(y * kSize + x)] = x < kSize / 2 ? 2.0f : 1.0f;
        glActiveTexture(GL_TEXTURE1);
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, kSize, kSize, 0, GL_RED, GL_FLOAT, counts.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glActiveTexture(GL_TEXTURE0);
    }
    ~MaskTexture()
    {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
        glDeleteTextures(1, &mTexture);
    }
    MaskTexture(const MaskTexture&) = delete;
    MaskTexture& operator=(const MaskTexture&) = delete;

private:
    GLuint mTexture = 0;
};

// A pixel to read back and the value it should hold, in the 0xAARRGGBB order of the colour
// constants below.
struct Probe
{
    int x;
    int y;
    uint32_t expected;
};

class StandardShadersGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QUARN_REQUIRE_GL();
        handler = &GlHandler::instance();
        ASSERT_TRUE(handler->usable());
        fb = std::make_unique<QuarnTest::GlFramebuffer>(kSize, kSize);
        ASSERT_TRUE(fb->complete());
        // Transparent black means an undrawn pixel reads kNone, and with blending off each
        // fragment is written as the shader outputs it, alpha included.
        fb->clear(0, 0, 0, 0);
        glDisable(GL_BLEND);
        MatrixSet(glm::ortho(0.0f, float(kSize), 0.0f, float(kSize), -1.0f, 1.0f));
        handler->setViewPort({float(kSize), float(kSize)});
    }

    void TearDown() override
    {
        if (handler)
            handler->deactivateShader();
    }

    // Program 12 or 13 with every test switched off and neutral colours.
    void usePrimitive(StandardShaderId id)
    {
        // Every uniform the tests vary is reset here, because the programs and their values
        // persist between cases and tests; texture1 samples unit 0 and textureMask unit 1, where
        // the tests' textures are placed.
        handler->activateShader(id);
        handler->activateViewPort();
        const int noPattern[32] = {};
        for (const char* name : {"maskLevel", "lineStipple", "stippleUse", "fillUse", "fillDirection", "gradient",
                                 "textureUse"})
            handler->setIntVar(name, 0);
        handler->setIntVar("texture1", 0);
        handler->setIntVar("textureMask", 1);
        handler->setStippleVar("stipplePattern", noPattern);
        handler->setFloatVar("zoom", 1.0f);
        handler->setFloatVar("positionOffset", 0.0f);
        handler->setFloatVar("fillValue", 1.0f);
        handler->setFloatVar("textureScale", 1.0f, 1.0f);
        handler->setFloatVar("textureOffset", 0.0f, 0.0f);
        handler->setFloatVar("color1", 1.0f, 0.0f, 0.0f, 1.0f);
        handler->setFloatVar("color2", 0.0f, 0.0f, 1.0f, 1.0f);
        handler->setFloatVar("baseColor", 1.0f, 1.0f, 1.0f, 1.0f);
    }

    void expectPixels(const std::vector<Probe>& probes, int tolerance = 3)
    {
        for (const Probe& p : probes) {
            const uint32_t got = fb->pixel(p.x, p.y);
            EXPECT_TRUE(pixelNear(got, p.expected, tolerance))
                << "at (" << p.x << ", " << p.y << ") got " << hex(got) << ", want " << hex(p.expected);
        }
    }

    GlHandler* handler = nullptr;
    std::unique_ptr<QuarnTest::GlFramebuffer> fb;
};

// kNone is the cleared background; the others are opaque primaries in the order fb->pixel returns.
constexpr uint32_t kNone = 0x00000000;
constexpr uint32_t kRed = 0xffff0000;
constexpr uint32_t kGreen = 0xff00ff00;
constexpr uint32_t kBlue = 0xff0000ff;

} // namespace

TEST_F(StandardShadersGlTest, GradientKinds)
{
    struct Case
    {
        const char* name;
        int gradient;
        std::vector<Probe> probes;
    };
    // Case 1 probes x = 16, whose centre lies at s = 16.5 / 32, a little past the half-way mix
    // 0xff7f0080; the loop's tolerance of 12 covers that and the half-pixel offset at the ends. A
    // gradient number with no kind, such as 9, falls back to flat color1.
    const Case cases[] = {
        {"0: color1", 0, {{0, 0, kRed}, {31, 31, kRed}}},
        {"out of range: color1", 9, {{16, 16, kRed}}},
        {"1: along s", 1, {{0, 16, kRed}, {31, 16, kBlue}, {16, 0, 0xff7f0080}}},
        {"2: down from the top", 2, {{16, 31, kRed}, {16, 0, kBlue}}},
        {"3: from the upper left", 3, {{0, 31, kRed}, {31, 0, kBlue}}},
        {"4: from the lower left", 4, {{0, 0, kRed}, {31, 31, kBlue}}},
        {"5: from the centre", 5, {{16, 16, kRed}, {0, 16, kBlue}, {16, 31, kBlue}, {0, 0, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fb->clear(0, 0, 0, 0);
        usePrimitive(StandardShaderId::PrimitiveSingleColor);
        // Set after usePrimitive, which puts gradient back to 0.
        handler->setIntVar("gradient", c.gradient);
        draw(GL_TRIANGLES, fullQuad());
        expectPixels(c.probes, 12);
    }
}

// With level 0.25 of 32 pixels, direction 0 keeps columns below 8, so column 4 stays red and
// column 12 is cleared; 1 keeps columns from 24, 2 keeps rows from 24 and 3 keeps rows below 8.
// For direction 7 the whole box stays red.
TEST_F(StandardShadersGlTest, FillLevelClipsFromEachSide)
{
    struct Case
    {
        int direction;
        Probe kept;
        Probe clipped;
    };
    // Level 0.25 of the box from each side.
    const Case cases[] = {
        {0, {4, 16, kRed}, {12, 16, kNone}},
        {1, {28, 16, kRed}, {20, 16, kNone}},
        {2, {16, 28, kRed}, {16, 20, kNone}},
        {3, {16, 4, kRed}, {16, 12, kNone}},
        {7, {16, 16, kRed}, {0, 0, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        fb->clear(0, 0, 0, 0);
        usePrimitive(StandardShaderId::PrimitiveSingleColor);
        handler->setIntVar("fillUse", 1);
        handler->setIntVar("fillDirection", c.direction);
        handler->setFloatVar("fillValue", 0.25f);
        draw(GL_TRIANGLES, fullQuad());
        expectPixels({c.kept, c.clipped});
    }
}

// One pattern cell covers zoom pixels and is anchored to the window.
TEST_F(StandardShadersGlTest, FillPatternScalesWithZoom)
{
    usePrimitive(StandardShaderId::Primitive);
    int pattern[32] = {};
    pattern[1] = 0x2; // row 1, column 1
    handler->setStippleVar("stipplePattern", pattern);
    handler->setIntVar("stippleUse", 1);
    handler->setFloatVar("zoom", 2.0f);
    draw(GL_TRIANGLES, fullQuad({0, 1, 0, 1}));
    // With zoom 2, cell (1, 1) of the pattern covers pixels 2 to 3 in both x and y, so (2, 2) and
    // (3, 3) turn green while the neighbours (1, 2), (4, 2) and (2, 4) and the pixel at the origin
    // stay empty.
    expectPixels({{2, 2, kGreen}, {3, 3, kGreen}, {1, 2, kNone}, {4, 2, kNone}, {2, 4, kNone}, {0, 0, kNone}});
}

TEST_F(StandardShadersGlTest, LineStippleFollowsPosition)
{
    struct Case
    {
        StandardShaderId id;
        int stipple;
        std::vector<Probe> probes;
    };
    // With offset 0.25 the fragment at column x has position x + 0.75 and
    // tests bit (x + 1) mod 32; bit 0 alone, doubled into both halves, draws
    // columns 15 and 31.
    const Case cases[] = {
        {StandardShaderId::Primitive, 0x00010001, {{15, 5, kGreen}, {31, 5, kGreen}, {0, 5, kNone}, {16, 5, kNone}}},
        {StandardShaderId::PrimitiveSingleColor, 0x00010001, {{15, 5, kRed}, {14, 5, kNone}}},
        {StandardShaderId::Line, 0x00030003, {{15, 5, kGreen}, {16, 5, kGreen}, {0, 5, kGreen}, {14, 5, kNone}}},
        {StandardShaderId::LineSingleColor, 0x00010001, {{15, 5, kBlue}, {16, 5, kNone}}},
        {StandardShaderId::Line, 0, {{0, 5, kGreen}, {16, 5, kGreen}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.id));
        fb->clear(0, 0, 0, 0);
        usePrimitive(c.id);
        // Every case sets color to blue, which only the LineSingleColor probes show; 0x00030003
        // adds bits 1 and 17, which draw columns 0 and 16 next to 31 and 15, and a stipple of 0
        // draws every column.
        handler->setFloatVar("color", 0, 0, 1, 1);
        handler->setFloatVar("positionOffset", 0.25f);
        handler->setIntVar("lineStipple", c.stipple);
        draw(GL_TRIANGLES, fullQuad());
        expectPixels(c.probes);
    }
}

TEST_F(StandardShadersGlTest, MaskLevelKeepsPixelsCoveredOftenEnough)
{
    MaskTexture mask;
    struct Case
    {
        StandardShaderId id;
        int level;
        uint32_t left;
        uint32_t right;
    };
    // A pixel is kept when its mask count reaches the level: levels 0 and 1 keep both halves, 2
    // keeps only the left half counted 2, and 3 keeps neither; the other programs follow the same
    // rule at level 2.
    const Case cases[] = {
        {StandardShaderId::PrimitiveSingleColor, 0, kRed, kRed},
        {StandardShaderId::PrimitiveSingleColor, 1, kRed, kRed},
        {StandardShaderId::PrimitiveSingleColor, 2, kRed, kNone},
        {StandardShaderId::PrimitiveSingleColor, 3, kNone, kNone},
        {StandardShaderId::Primitive, 2, kGreen, kNone},
        {StandardShaderId::Line, 2, kGreen, kNone},
        {StandardShaderId::LineSingleColor, 2, kBlue, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<unsigned>(c.id)) + " level " + std::to_string(c.level));
        fb->clear(0, 0, 0, 0);
        usePrimitive(c.id);
        handler->setFloatVar("color", 0, 0, 1, 1);
        handler->setIntVar("maskLevel", c.level);
        draw(GL_TRIANGLES, fullQuad());
        expectPixels({{4, 16, c.left}, {28, 16, c.right}});
    }
}

TEST_F(StandardShadersGlTest, TextureAndBaseColourMultiply)
{
    // A texel of (255, 128, 0, 255) under white color1 and a baseColor alpha of 0.5 gives
    // 0x80ff8000.
    SolidTexture texture(GL_TEXTURE0, 255, 128, 0, 255);
    usePrimitive(StandardShaderId::PrimitiveSingleColor);
    handler->setFloatVar("color1", 1, 1, 1, 1);
    handler->setIntVar("textureUse", 1);
    handler->setFloatVar("baseColor", 1, 1, 1, 0.5f);
    draw(GL_TRIANGLES, fullQuad());
    expectPixels({{16, 16, 0x80ff8000}});

    // usePrimitive sets textureUse back to 0, so here only the yellow vertex colour and baseColor
    // multiply: (1, 1, 0) times (0.5, 1, 1) gives 0xff80ff00.
    usePrimitive(StandardShaderId::Primitive);
    handler->setFloatVar("baseColor", 0.5f, 1, 1, 1);
    draw(GL_TRIANGLES, fullQuad({1, 1, 0, 1}));
    expectPixels({{16, 16, 0xff80ff00}});
}

TEST_F(StandardShadersGlTest, TextureVectorFontAndPointPrograms)
{
    SolidTexture texture(GL_TEXTURE0, 0, 255, 255, 255);
    handler->activateShader(StandardShaderId::Texture);
    handler->setIntVar("texture1", 0);
    // Texel (0, 255, 255) times color (1, 0.5, 1) gives 0xff0080ff.
    handler->setFloatVar("color", 1, 0.5f, 1, 1);
    draw(GL_TRIANGLES, quad(0, 0, 8, 8));
    expectPixels({{4, 4, 0xff0080ff}});

    // The offset moves the quad before the matrix.
    handler->activateShader(StandardShaderId::VectorFont);
    handler->setFloatVar("color", 1, 0, 0, 1);
    handler->setFloatVar("offset", 16, 0, 0);
    draw(GL_TRIANGLES, quad(0, 16, 8, 24));
    // The offset puts the quad at x 16 to 24, so (20, 20) is red while its unshifted place at (4,
    // 20) stays empty.
    expectPixels({{20, 20, kRed}, {4, 20, kNone}});

    // GL_PROGRAM_POINT_SIZE lets the program set the point size; the vertex carries 4 in its size
    // field, and the probes expect a square about 4 pixels wide around (16, 4): (15, 3) and (16,
    // 4) blue, (19, 4) empty.
    glEnable(GL_PROGRAM_POINT_SIZE);
    handler->activateShader(StandardShaderId::Point);
    draw(GL_POINTS, {Vertex{16, 4, 0, 0, 0, 0, 0, 1, 1, 0, 4}});
    glDisable(GL_PROGRAM_POINT_SIZE);
    expectPixels({{15, 3, kBlue}, {16, 4, kBlue}, {19, 4, kNone}});

    // The mask program writes one coverage count into the red channel.
    handler->activateShader(StandardShaderId::Mask);
    draw(GL_TRIANGLES, quad(24, 0, 32, 8));
    // Only the red channel is asserted; the other channels of the mask output are left unchecked.
    EXPECT_EQ(fb->pixel(28, 4) & 0x00ff0000u, 0x00ff0000u) << hex(fb->pixel(28, 4));
}

TEST_F(StandardShadersGlTest, TextureFontTakesAlphaFromAtlas)
{
    // Atlas alpha 128 with colour green gives 0x8000ff00: the alpha comes from the atlas and the
    // RGB from color.
    SolidTexture atlas(GL_TEXTURE0, 0, 0, 0, 128);
    handler->activateShader(StandardShaderId::TextureFont);
    handler->activateViewPort();
    handler->setIntVar("texture1", 0);
    handler->setIntVar("textureMask", 1);
    handler->setIntVar("maskLevel", 0);
    handler->setFloatVar("offset", 0, 0, 0);
    handler->setFloatVar("color", 0, 1, 0, 1);
    handler->setFloatVar("baseColor", 1, 1, 1, 1);
    draw(GL_TRIANGLES, fullQuad());
    expectPixels({{16, 16, 0x8000ff00}});
}

TEST_F(StandardShadersGlTest, DistanceFieldTextOutlineAndPremultiply)
{
    struct Case
    {
        const char* name;
        unsigned char distance;
        float outlineWidth;
        int preMultiply;
        glm::vec4 base;
        uint32_t expected;
    };
    // A distance of 255 lies inside the glyph: with preMultiply the baseColor alpha of 0.5 also
    // scales RGB (0x80808080), without it only alpha (0x80ffffff). At 115 the pixel is outside; an
    // outline width of 0.1 reaches it and paints outlineColor, while 0 or 0.001 leave it
    // transparent white.
    const Case cases[] = {
        {"inside, premultiplied", 255, 0.0f, 1, {1, 1, 1, 0.5f}, 0x80808080},
        {"inside, straight", 255, 0.0f, 0, {1, 1, 1, 0.5f}, 0x80ffffff},
        {"outline band", 115, 0.1f, 0, {1, 1, 1, 1}, 0xff00ff00},
        {"outside without outline", 115, 0.0f, 0, {1, 1, 1, 1}, 0x00ffffff},
        {"outline below threshold", 115, 0.001f, 0, {1, 1, 1, 1}, 0x00ffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fb->clear(0, 0, 0, 0);
        // A new field texture per case carries that case's distance in its alpha and is deleted
        // when the iteration ends.
        SolidTexture field(GL_TEXTURE0, 0, 0, 0, c.distance);
        handler->activateShader(StandardShaderId::TextureFontSdf);
        handler->activateViewPort();
        handler->setIntVar("textureMask", 1);
        handler->setIntVar("maskLevel", 0);
        handler->setFloatVar("offset", 0, 0, 0);
        handler->setFloatVar("color", 1, 1, 1, 1);
        handler->setFloatVar("outlineColor", 0, 1, 0, 1);
        handler->setFloatVar("outlineWidth", c.outlineWidth);
        handler->setIntVar("preMultiply", c.preMultiply);
        handler->setFloatVar("baseColor", c.base.r, c.base.g, c.base.b, c.base.a);
        draw(GL_TRIANGLES, fullQuad());
        expectPixels({{16, 16, c.expected}});
    }
}
