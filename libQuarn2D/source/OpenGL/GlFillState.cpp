// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlFillState.h"

#include "GlBatchState.h"
#include "GlApi.h"
#include "GlHandler.h"
#include "GlStateCache.h"
#include "GlVertexBuffers.h"
#include "MatrixStack.h"

namespace Quarn2D {
namespace OpenGL {

void GlFillState::sendUniforms(int lineStipple, const glm::vec4& baseColor, float zoom, bool sendPositionOffset) const
{
    GlHandler& handler = GlHandler::instance();
    handler.setIntVar(GlUniform::LineStipple, lineStipple);
    // The texture id itself goes out as the flag, so id 0 reads as no texture.
    handler.setIntVar(GlUniform::TextureUse, static_cast<int>(texture));
    handler.setFloatVar(GlUniform::Color1, color1.r, color1.g, color1.b, color1.a);
    handler.setFloatVar(GlUniform::Color2, color2.r, color2.g, color2.b, color2.a);
    handler.setFloatVar(GlUniform::BaseColor, baseColor.r, baseColor.g, baseColor.b, baseColor.a);
    handler.setIntVar(GlUniform::Gradient, static_cast<int>(gradientType));
    handler.setIntVar(GlUniform::FillUse, fillActionOn ? 1 : 0);
    handler.setIntVar(GlUniform::FillDirection, fillActionType);
    handler.setFloatVar(GlUniform::FillValue, fillActionValue);
    // The colour sampler always points at unit 0, where bindTextures puts the texture.
    handler.setIntVar(GlUniform::Texture1, 0);
    sendMaskUniforms(maskLevel);
    if (sendPositionOffset)
        handler.setFloatVar(GlUniform::PositionOffset, 0.0f);
    // Without a texture the program keeps its last offset and scale, which
    // then sample nothing that is shown.
    if (texture != 0) {
        handler.setFloatVar(GlUniform::TextureOffset, textureOffset.x, textureOffset.y);
        handler.setFloatVar(GlUniform::TextureScale, textureScale.x, textureScale.y);
    }
    handler.setFloatVar(GlUniform::Zoom, zoom);
    sendFillPattern(fillPattern);
}

void GlFillState::bindTextures() const
{
    GlStateCache& state = GlStateCache::instance();
    // In a frame the cache binds through its own tracking, 0 included, so a fill without a texture
    // unbinds the one before it. Outside a frame nothing is bound for a missing texture.
    if (state.skipping()) {
        // Within a frame unit 0 stays active and a texture-less fill finds 0 bound.
        state.bindTexture(0, texture);
        bindMaskTexture(maskTexture, maskLevel);
        return;
    }
    if (texture != 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    bindMaskTexture(maskTexture, maskLevel);
    // bindMaskTexture may have left unit 1 active, so unit 0 is made active again.
    glActiveTexture(GL_TEXTURE0);
}

void GlFillState::unbindTexture() const
{
    // In a frame the cache owns the binding, so only the path outside a frame unbinds.
    if (texture != 0 && !GlStateCache::instance().skipping())
        glBindTexture(GL_TEXTURE_2D, 0);
}

void GlFillState::beginDraw(bool singleColor, const GlVertexBuffers& buffers, int lineStipple,
                            const glm::vec4& baseColor, float zoom, bool sendPositionOffset) const
{
    GlStateCache& state = GlStateCache::instance();
    // The program must be current before sendUniforms, because the uniforms go to the active
    // program.
    state.useProgram(singleColor ? StandardShaderId::PrimitiveSingleColor : StandardShaderId::Primitive);
    GlHandler::instance().activateViewPort();
    sendUniforms(lineStipple, baseColor, zoom, sendPositionOffset);
    // Restart is needed because every fan, strip and loop in the index arrays ends in the restart
    // index.
    state.primitiveRestart();
    buffers.bind();
    bindTextures();
    setFilledBlendState();
    MatrixUse();
    // Earlier errors are drained last, so a check after the draw calls sees only their errors.
    GlHandler::clearError();
}

void GlFillState::endDraw() const
{
    // In a frame the texture, vertex array and restart stay set for the next batch.
    if (GlStateCache::instance().skipping())
        return;
    unbindTexture();
    glBindVertexArray(0);
    glDisable(GL_PRIMITIVE_RESTART);
}

} // namespace OpenGL
} // namespace Quarn2D
