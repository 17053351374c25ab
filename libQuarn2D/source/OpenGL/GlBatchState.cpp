// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlBatchState.h"

#include "GlFillPattern.h"
#include "GlApi.h"
#include "GlHandler.h"
#include "GlStateCache.h"

namespace Quarn2D {
namespace OpenGL {

float stippleZoom(PropertyLine::EStippleType type)
{
    // Example: at view zoom 2 a StippleZoom line gets 2, and any other type gets 1.
    return type == PropertyLine::StippleZoom ? GlHandler::instance().zoom() : 1.0f;
}

void sendFillPattern(const GlFillPattern& pattern)
{
    GlHandler& handler = GlHandler::instance();
    // Only the index decides: for a nonzero index the rows are sent even when all of them are
    // zero.
    if (pattern.index != 0) {
        handler.setIntVar(GlUniform::StippleUse, 1);
        handler.setStipplePattern(pattern.rows);
    } else {
        handler.setIntVar(GlUniform::StippleUse, 0);
    }
}

void sendMaskUniforms(unsigned maskLevel)
{
    GlHandler& handler = GlHandler::instance();
    // The mask sampler is pointed at unit 1, the unit bindMaskTexture uses; both uniforms are sent
    // even at mask level 0.
    handler.setIntVar(GlUniform::TextureMask, 1);
    handler.setIntVar(GlUniform::MaskLevel, static_cast<int>(maskLevel));
}

void sendLineUniforms(int lineStipple, const glm::vec4& color, float positionOffset, unsigned maskLevel, float zoom)
{
    GlHandler& handler = GlHandler::instance();
    handler.setIntVar(GlUniform::LineStipple, lineStipple);
    handler.setFloatVar(GlUniform::Color, color.r, color.g, color.b, color.a);
    handler.setFloatVar(GlUniform::PositionOffset, positionOffset);
    sendMaskUniforms(maskLevel);
    handler.setFloatVar(GlUniform::Zoom, zoom);
}

void bindMaskTexture(unsigned maskTexture, unsigned maskLevel)
{
    // With either value 0 nothing is bound, and unit 1 keeps whatever it already holds.
    if (maskTexture == 0 || maskLevel == 0)
        return;
    GlStateCache::instance().bindTexture(1, maskTexture);
}

void setBlendState()
{
    GlStateCache::instance().blend();
}

void setFilledBlendState()
{
    // Both steps go through the state cache and not through direct GL calls.
    GlStateCache::instance().polygonFill();
    GlStateCache::instance().blend();
}

} // namespace OpenGL
} // namespace Quarn2D
