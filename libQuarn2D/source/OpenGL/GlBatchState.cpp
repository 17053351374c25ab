// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlBatchState.h"

#include "GlFillPattern.h"
#include "GlApi.h"
#include "GlHandler.h"

namespace Quarn2D {
namespace OpenGL {

float stippleZoom(PropertyLine::EStippleType type)
{
    return type == PropertyLine::StippleZoom ? GlHandler::instance().zoom() : 1.0f;
}

void sendFillPattern(const GlFillPattern& pattern)
{
    GlHandler& handler = GlHandler::instance();
    if (pattern.index != 0) {
        handler.setIntVar("stippleUse", 1);
        handler.setStippleVar("stipplePattern", pattern.rows);
    } else {
        handler.setIntVar("stippleUse", 0);
    }
}

void sendMaskUniforms(unsigned maskLevel)
{
    GlHandler& handler = GlHandler::instance();
    handler.setIntVar("textureMask", 1);
    handler.setIntVar("maskLevel", static_cast<int>(maskLevel));
}

void sendLineUniforms(int lineStipple, const glm::vec4& color, float positionOffset, unsigned maskLevel, float zoom)
{
    GlHandler& handler = GlHandler::instance();
    handler.setIntVar("lineStipple", lineStipple);
    handler.setFloatVar("color", color.r, color.g, color.b, color.a);
    handler.setFloatVar("positionOffset", positionOffset);
    sendMaskUniforms(maskLevel);
    handler.setFloatVar("zoom", zoom);
}

void bindMaskTexture(unsigned maskTexture, unsigned maskLevel)
{
    if (maskTexture == 0 || maskLevel == 0)
        return;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, maskTexture);
    glActiveTexture(GL_TEXTURE0);
}

void setBlendState()
{
    glEnable(GL_BLEND);
    glBlendFunc(GlHandler::instance().blendFunction(), GL_ONE_MINUS_SRC_ALPHA);
}

void setFilledBlendState()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    setBlendState();
}

} // namespace OpenGL
} // namespace Quarn2D
