// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlFillState.h"

#include "GlBatchState.h"
#include "GlApi.h"
#include "GlHandler.h"

namespace Quarn2D {
namespace OpenGL {

void GlFillState::sendUniforms(int lineStipple, const glm::vec4& baseColor, float zoom, bool sendPositionOffset) const
{
    GlHandler& handler = GlHandler::instance();
    handler.setIntVar("lineStipple", lineStipple);
    handler.setIntVar("textureUse", static_cast<int>(texture));
    handler.setFloatVar("color1", color1.r, color1.g, color1.b, color1.a);
    handler.setFloatVar("color2", color2.r, color2.g, color2.b, color2.a);
    handler.setFloatVar("baseColor", baseColor.r, baseColor.g, baseColor.b, baseColor.a);
    handler.setIntVar("gradient", static_cast<int>(gradientType));
    handler.setIntVar("fillUse", fillActionOn ? 1 : 0);
    handler.setIntVar("fillDirection", fillActionType);
    handler.setFloatVar("fillValue", fillActionValue);
    handler.setIntVar("texture1", 0);
    sendMaskUniforms(maskLevel);
    if (sendPositionOffset)
        handler.setFloatVar("positionOffset", 0.0f);
    // Without a texture the program keeps its last offset and scale, which
    // then sample nothing that is shown.
    if (texture != 0) {
        handler.setFloatVar("textureOffset", textureOffset.x, textureOffset.y);
        handler.setFloatVar("textureScale", textureScale.x, textureScale.y);
    }
    handler.setFloatVar("zoom", zoom);
    sendFillPattern(fillPattern);
}

void GlFillState::bindTextures() const
{
    if (texture != 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    bindMaskTexture(maskTexture, maskLevel);
    glActiveTexture(GL_TEXTURE0);
}

void GlFillState::unbindTexture() const
{
    if (texture != 0)
        glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace OpenGL
} // namespace Quarn2D
