// SPDX-License-Identifier: GPL-3.0-or-later
// Queuing and drawing texts of the texture font.
#include "GlTextureFont.h"

#include "GlApi.h"
#include "GlBatchCounts.h"
#include "GlBatchState.h"
#include "GlHandler.h"
#include "MatrixStack.h"
#include "GlStateCache.h"

namespace Quarn2D {
namespace OpenGL {

namespace {

// Glyph slot i holds code 32 + i, matching the loader.
const unsigned kFirstCode = 32;

// Bytes below 32 (line feeds and the like) take the space's place.
unsigned codeOf(char byte)
{
    // The byte is read as unsigned, so bytes 128 to 255 map to codes 128 to 255 rather than
    // negative values.
    const unsigned code = static_cast<unsigned char>(byte);
    return code < kFirstCode ? kFirstCode : code;
}

} // namespace

const GlTextureFont::Glyph& GlTextureFont::glyph(unsigned code) const
{
    // The unsigned difference catches codes above 255. For example, 300 − 32 = 268 ≥ 224, so code
    // 300 falls back to the space.
    if (code < kFirstCode || code - kFirstCode >= unsigned(kGlyphCount))
        code = kFirstCode;
    return mGlyphs[code - kFirstCode];
}

glm::vec2 GlTextureFont::measure(const std::string& text, Direction direction) const
{
    // Vertical text is as wide as the widest glyph and one row per byte tall. For example, three
    // bytes with rowHeight 20 give 60.
    if (direction >= 2)
        return {float(mMaxWidth), float(text.size()) * float(mRowHeight)};
    float width = 0.0f;
    for (char byte : text)
        width += float(glyph(codeOf(byte)).advance);
    return {width, float(mRowHeight)};
}

glm::vec2 GlTextureFont::alignmentOffset(Alignment alignment, glm::vec2 size)
{
    // Anything outside 0 to 8 acts as ELeftBaseline.
    const int a = alignment >= 0 && alignment <= 8 ? int(alignment) : int(ELeftBaseline);
    const float dx[3] = {0.0f, -size.x / 2.0f, -size.x};
    const float dy[3] = {-size.y, -size.y / 2.0f, 0.0f};
    // a / 3 picks the horizontal shift and a % 3 the vertical one. For example, ECenterBaseline
    // (5) with size 100 × 20 gives (−50, 0). Top alignment moves the text down by its height,
    // because y grows upwards.
    return {dx[a / 3], dy[a % 3]};
}

void GlTextureFont::addText(const std::string& text, const glm::mat4& matrix, Alignment alignment, Direction direction)
{
    // The queue is marked for upload even when nothing is added.
    mDirty = true;
    if (text.empty())
        return;
    const glm::vec2 d = alignmentOffset(alignment, measure(text, direction));
    glm::vec2 pen(0.0f);
    for (char byte : text) {
        const Glyph& g = glyph(codeOf(byte));
        // A glyph that did not load adds no vertices, but it still ends its fan and moves the pen.
        if (g.vertices.size() == 4) {
            for (int k = 0; k < 4; ++k) {
                const glm::vec3& v = g.vertices[k];
                // The matrix is applied here, so the queue holds final positions and one draw
                // covers texts with different matrices.
                mQueuedVertices.emplace_back(matrix * glm::vec4(v.x + pen.x + d.x, v.y + pen.y + d.y, v.z, 1.0f));
                mQueuedTexCoords.push_back(g.texCoords[k]);
                // The index counter runs on across calls until clearVertex, so each new quad
                // points at its own vertices.
                mQueuedIndices.push_back(uint32_t(mNextIndex++));
            }
        }
        // The restart index ends the current triangle fan, so consecutive glyphs are not joined.
        mQueuedIndices.push_back(kRestartIndex);
        switch (direction) {
        case ELeftToRight:
            pen.x += float(g.advance);
            break;
        case ERightToLeft:
            pen.x -= float(g.advance);
            break;
        case ETopToBottom:
            pen.y -= float(mRowHeight);
            break;
        case EBottomToTop:
            pen.y += float(mRowHeight);
            break;
        default:
            break;
        }
    }
}

void GlTextureFont::clearVertex()
{
    mQueuedVertices.clear();
    mQueuedTexCoords.clear();
    mQueuedIndices.clear();
    mNextIndex = 0;
    mDirty = true;
}

void GlTextureFont::render()
{
    // An empty queue makes no GL call at all.
    if (mQueuedIndices.empty() || mQueuedVertices.empty())
        return;
    GlHandler& handler = GlHandler::instance();
    if (!handler.usable() || mVertexArray == 0)
        return;
    // The upload happens only after addText or clearVertex changed the queue. It replaces the
    // glyph quads that renderFont uses.
    if (mDirty) {
        setData();
        mDirty = false;
    }
    GlStateCache& state = GlStateCache::instance();
    // Primitive restart must be on, so the restart indices split the fans.
    state.primitiveRestart();
    setBlendState();
    state.useProgram(StandardShaderId::TextureFont);
    handler.setFloatVar(GlUniform::Color, mColor.r, mColor.g, mColor.b, mColor.a);
    handler.setFloatVar(GlUniform::Offset, 0.0f, 0.0f, 0.0f);
    handler.setIntVar(GlUniform::Texture1, 0);
    // The view's texts share this program; their group mask must not cut screen texts.
    handler.setIntVar(GlUniform::MaskLevel, 0);
    handler.setFloatVar(GlUniform::BaseColor, mBaseColor.r, mBaseColor.g, mBaseColor.b, mBaseColor.a);
    MatrixUse();
    bindAtlas();
    glDrawElements(GL_TRIANGLE_FAN, GLsizei(mQueuedIndices.size()), GL_UNSIGNED_INT, nullptr);
    if (!state.skipping()) {
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindVertexArray(0);
        glDisable(GL_PRIMITIVE_RESTART);
    }
    QUARN_GL_CHECK("TextureFont");
}

void GlTextureFont::renderFont(const std::string& text, Alignment alignment)
{
    GlHandler& handler = GlHandler::instance();
    if (!handler.usable() || mVertexArray == 0)
        return;
    GlStateCache& state = GlStateCache::instance();
    // setData has put a queue in the buffers. The quads are restored, and mDirty forces render to
    // upload the queue again before it draws.
    if (!mGlyphsUploaded) {
        // A queue replaced the glyph quads; put them back and upload the queue
        // again at its next render.
        state.bindVertexArray(mVertexArray);
        uploadGlyphs();
        mDirty = true;
    }
    state.useProgram(StandardShaderId::TextureFont);
    handler.setFloatVar(GlUniform::Color, mColor.r, mColor.g, mColor.b, mColor.a);
    handler.setIntVar(GlUniform::Texture1, 0);
    handler.setIntVar(GlUniform::MaskLevel, 0);
    handler.setFloatVar(GlUniform::BaseColor, mBaseColor.r, mBaseColor.g, mBaseColor.b, mBaseColor.a);
    MatrixUse();
    const glm::vec2 d = alignmentOffset(alignment, measure(text, ELeftToRight));
    bindAtlas();
    setBlendState();
    float pen = 0.0f;
    for (char byte : text) {
        const unsigned code = codeOf(byte);
        handler.setFloatVar(GlUniform::Offset, d.x + pen, d.y, 0.0f);
        // Each glyph is drawn from its static quad at 4 × (code − 32), shifted by the Offset
        // uniform. A glyph that did not load is a zero-size quad, so it shows nothing.
        glDrawArrays(GL_TRIANGLE_FAN, GLint(4 * (code - kFirstCode)), 4);
        // A glyph that did not load has advance 0.
        pen += float(glyph(code).advance);
    }
    if (!state.skipping()) {
        glBindVertexArray(0);
        handler.deactivateShader();
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    QUARN_GL_CHECK("TextureFont");
}

void GlTextureFont::renderFont(double x, double y, const std::string& text, Alignment alignment)
{
    // The translation is pushed and popped around the draw, so it does not stay on the matrix
    // stack.
    MatrixPush();
    MatrixTranslate(x, y, 0.0);
    renderFont(text, alignment);
    MatrixPop();
}

void GlTextureFont::bindAtlas()
{
    GlStateCache& state = GlStateCache::instance();
    state.bindVertexArray(mVertexArray);
    state.bindOnUnit0(mTexture);
}

} // namespace OpenGL
} // namespace Quarn2D
