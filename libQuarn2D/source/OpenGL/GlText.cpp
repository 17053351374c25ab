// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlText.h"

#include "GlApi.h"
#include "GlBatchState.h"
#include "GlHandler.h"
#include "MatrixStack.h"
#include "Foundation/Message.h"
#include "Foundation/MiscString.h"
#include "GlStateCache.h"

#include <cstdint>

namespace Quarn2D {

using OpenGL::GlHandler;

namespace {

const unsigned kFirstCode = 32;
const unsigned kLastCode = 255;
// The glyph renderer keeps this margin around every glyph (the reach of its field).
const float kMargin = 8.0f;
const int kQuadVertices = 4;
// The 224 codes from 32 to 255, four vertices each, give 896 glyph vertices; the unit quad follows
// at 896.
const int kGlyphVertices = (kLastCode - kFirstCode + 1) * kQuadVertices;

} // namespace

GlText::~GlText()
{
    // Deletes the GL objects, which needs the context current once the batch has drawn.
    clear();
}

unsigned GlText::createAlphaTexture(const unsigned char* data, int width, int height)
{
    GLuint texture = 0;
    GlHandler::clearError();
    glGenTextures(1, &texture);
    QUARN_GL_CHECK("glGenTextures");
    glBindTexture(GL_TEXTURE_2D, texture);
    QUARN_GL_CHECK("glBindTexture");

    // Red becomes alpha and the colour channels read 0, so a sample is (0, 0, 0, coverage).
    const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // The rows are tightly packed: an alignment of 4 would read past the end
    // of an image whose width is not a multiple of 4.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    QUARN_GL_CHECK("glTexParameteri");

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear samples at the edge from pulling in texels from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The texture is left bound on the active unit; initTexture unbinds it at its end.
    return texture;
}

void GlText::initTexture(FontRender& font)
{
    // This code binds GL state directly, so the cache's state is released on entry and forgotten
    // on exit.
    OpenGL::GlStateCache::Foreign foreign;
    clear();

    const std::vector<unsigned char>& pixels = font.pixelData();
    const uint64_t width = font.textureWidth();
    const uint64_t height = font.textureHeight();
    // The product is taken in 64 bits so a large width and height do not overflow; an atlas too
    // short for them becomes a 0 by 0 texture, and the glyph quads are still built.
    if (uint64_t(pixels.size()) < width * height) {
        logMsg("GlText::initTexture: the atlas holds %zu bytes for %llux%llu pixels, drawing an empty atlas\n",
               pixels.size(), static_cast<unsigned long long>(width), static_cast<unsigned long long>(height));
        mTexture = createAlphaTexture(nullptr, 0, 0);
    } else {
        mTexture = createAlphaTexture(pixels.data(), static_cast<int>(width), static_cast<int>(height));
    }

    mVertices.reserve(kGlyphVertices + kQuadVertices);
    mTexCoords.reserve(kGlyphVertices + kQuadVertices);
    for (unsigned c = kFirstCode; c <= kLastCode; ++c) {
        FontRender::Glyph& g = font.glyph(c);
        // The font's glyph record learns where its quad starts, which render draws from.
        g.firstVertex = static_cast<int>(mVertices.size());
        const float w = g.width;
        const float h = g.height;
        // A glyph 10 wide and 12 high gets the quad from (-8, -8) to (18, 20), corners in fan
        // order.
        mVertices.emplace_back(-kMargin, -kMargin, 0.0f);
        mVertices.emplace_back(-kMargin, h + kMargin, 0.0f);
        mVertices.emplace_back(w + kMargin, h + kMargin, 0.0f);
        mVertices.emplace_back(w + kMargin, -kMargin, 0.0f);
        mTexCoords.emplace_back(g.uMin, g.vMin);
        mTexCoords.emplace_back(g.uMin, g.vMax);
        mTexCoords.emplace_back(g.uMax, g.vMax);
        mTexCoords.emplace_back(g.uMax, g.vMin);
    }
    mUnitQuad = static_cast<int>(mVertices.size());

    // A fully covered texture for the underline and strikethrough bars; through the swizzle it
    // samples as alpha 1.
    const std::vector<unsigned char> white(16 * 16, 255);
    mWhiteTexture = createAlphaTexture(white.data(), 16, 16);

    mVertices.emplace_back(0.0f, 0.0f, 0.0f);
    mVertices.emplace_back(0.0f, 1.0f, 0.0f);
    mVertices.emplace_back(1.0f, 1.0f, 0.0f);
    mVertices.emplace_back(1.0f, 0.0f, 0.0f);
    mTexCoords.emplace_back(0.0f, 0.0f);
    mTexCoords.emplace_back(0.0f, 1.0f);
    mTexCoords.emplace_back(1.0f, 1.0f);
    mTexCoords.emplace_back(1.0f, 0.0f);

    GlHandler::clearError();
    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertices.size() * sizeof(glm::vec3)), mVertices.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glGenBuffers(1, &mTexCoordBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mTexCoordBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mTexCoords.size() * sizeof(glm::vec2)), mTexCoords.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    QUARN_GL_CHECK("TextureFont");
}

void GlText::render(FontRender& font, const std::string& text, EAlignment, EFontDirection direction)
{
    GlHandler& handler = GlHandler::instance();
    if (!handler.usable())
        return;
    // The atlas and quads are built on the first draw, when a context is current.
    if (mTexture == 0)
        initTexture(font);

    // The atlas gets its distance field at the upload above; one that could
    // not get it (no memory) stays coverage and takes the plain program.
    const bool sdf = mSdf && font.isSdf();
    OpenGL::GlStateCache& state = OpenGL::GlStateCache::instance();
    state.useProgram(sdf ? OpenGL::StandardShaderId::TextureFontSdf : OpenGL::StandardShaderId::TextureFont);
    handler.setFloatVar(OpenGL::GlUniform::Color, mColor.r, mColor.g, mColor.b, mColor.a);
    handler.setFloatVar(OpenGL::GlUniform::OutlineColor, mOutlineColor.r, mOutlineColor.g, mOutlineColor.b,
                        mOutlineColor.a);
    handler.setFloatVar(OpenGL::GlUniform::OutlineWidth, static_cast<float>(mOutlineWidth));
    handler.setIntVar(OpenGL::GlUniform::Texture1, 0);
    handler.setIntVar(OpenGL::GlUniform::TextureMask, 1);
    handler.setIntVar(OpenGL::GlUniform::MaskLevel, static_cast<int>(mMaskLevel));
    // PreMultiply is 1 exactly when the handler's source blend factor is GL_ONE.
    handler.setIntVar(OpenGL::GlUniform::PreMultiply, handler.blendFunction() == GL_ONE ? 1 : 0);
    handler.setFloatVar(OpenGL::GlUniform::BaseColor, mBaseColor.r, mBaseColor.g, mBaseColor.b, mBaseColor.a);
    handler.activateViewPort();

    const std::pair<int, int> size = font.metrics(text, mSpacing, direction);
    const double W = size.first;
    const double H = size.second;
    Misc::utf8ToUnicode(text, mCodes);
    // Empty text returns after the program and uniforms are set but before anything is bound or
    // drawn.
    if (mCodes.empty())
        return;

    state.bindVertexArray(mVertexArray);
    state.bindOnUnit0(mTexture);
    OpenGL::bindMaskTexture(mMaskTexture, mMaskLevel);
    OpenGL::setFilledBlendState();

    OpenGL::MatrixPush();
    OpenGL::MatrixScale(mScale, mScale, 1.0);
    OpenGL::MatrixUse();

    const double yMin = font.yMin();
    double pen = 0.0;
    for (size_t i = 0; i < mCodes.size(); ++i) {
        const unsigned c = mCodes[i];
        // Kerning between the previous code and this one moves the pen before the glyph is placed.
        if (i > 0)
            pen += font.kerning(mCodes[i - 1], c);
        const FontRender::Glyph& g = font.glyph(c);
        // The glyph quad is centred through Offset: with W 100, the pen at 0 and a left bearing of
        // 1, x is 1 - 50 = -49.
        handler.setFloatVar(OpenGL::GlUniform::Offset, static_cast<float>(pen + g.left - W / 2.0),
                            static_cast<float>(g.top - g.height - yMin - H / 2.0), 0.0f);
        // A record this batch never built draws the space at 0.
        const int first = g.firstVertex >= 0 && g.firstVertex + kQuadVertices <= kGlyphVertices ? g.firstVertex : 0;
        glDrawArrays(GL_TRIANGLE_FAN, first, kQuadVertices);
        pen += mSpacing + g.advance;
    }

    // The underline's bar starts at -H/2, the bottom of the centred box; the strikethrough's bar
    // is centred on the middle.
    if (mUnderline)
        drawBar(-H / 2.0, W, H);
    if (mStrikethrough)
        drawBar(-0.05 * H, W, H);

    OpenGL::MatrixPop();
    // Within a frame the next text of this batch finds its state in place.
    if (!state.skipping()) {
        glBindVertexArray(0);
        handler.deactivateShader();
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    QUARN_GL_CHECK("TextureFont");
}

void GlText::drawBar(double y, double width, double height)
{
    // Offset 0, so only the matrix places the unit quad.
    GlHandler::instance().setFloatVar(OpenGL::GlUniform::Offset, 0.0f, 0.0f, 0.0f);
    OpenGL::MatrixPush();
    OpenGL::MatrixTranslate(-width / 2.0, y, 0.0);
    // The bar spans the text's width, centred, and a tenth of its height from y upward.
    OpenGL::MatrixScale(width, 0.1 * height, 1.0);
    OpenGL::MatrixUse();
    OpenGL::GlStateCache& state = OpenGL::GlStateCache::instance();
    // The white texture replaces the atlas on unit 0; the next render binds the atlas again.
    state.bindTexture(0, mWhiteTexture);
    glDrawArrays(GL_TRIANGLE_FAN, mUnitQuad, kQuadVertices);
    OpenGL::MatrixPop();
}

void GlText::clear()
{
    OpenGL::GlStateCache::Foreign foreign;
    // Names are non-zero only after a draw made them, so a batch that never
    // drew makes no GL call here.
    const GLuint textures[2] = {mTexture, mWhiteTexture};
    if (mTexture != 0 || mWhiteTexture != 0)
        glDeleteTextures(2, textures);
    if (mVertexArray != 0)
        glDeleteVertexArrays(1, &mVertexArray);
    const GLuint buffers[2] = {mVertexBuffer, mTexCoordBuffer};
    if (mVertexBuffer != 0 || mTexCoordBuffer != 0)
        glDeleteBuffers(2, buffers);
    // Zeroed names let a second clear make no GL call and make the next render rebuild through
    // initTexture.
    mTexture = 0;
    mWhiteTexture = 0;
    mVertexArray = 0;
    mVertexBuffer = 0;
    mTexCoordBuffer = 0;
    mUnitQuad = 0;
    // The font's glyph records keep their firstVertex until the next initTexture rewrites them.
    mVertices.clear();
    mTexCoords.clear();
}

void GlText::clearVertex()
{
    // Only the extra arrays go; the atlas, the quads and their GL objects stay.
    mExtraVertices.clear();
    mExtraTexCoords.clear();
}

} // namespace Quarn2D
