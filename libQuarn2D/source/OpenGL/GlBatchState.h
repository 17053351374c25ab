// SPDX-License-Identifier: GPL-3.0-or-later
// Uniform and GL state steps that several batches take before they draw.
#pragma once

#include "Model/PropertyLine.h"

#include <glm/vec4.hpp>

namespace Quarn2D {
namespace OpenGL {

struct GlFillPattern;

// "zoom" of a batch with a stipple type: the view's zoom only for stipples
// that follow it (type 0), so other stipples keep their length on screen.
float stippleZoom(PropertyLine::EStippleType type);

// "stippleUse" 1 with the rows as "stipplePattern", or "stippleUse" 0 for
// index 0 whatever the rows hold.
void sendFillPattern(const GlFillPattern& pattern);

// "textureMask" on texture unit 1 and "maskLevel".
void sendMaskUniforms(unsigned maskLevel);

// The uniforms of the line programs 10 and 11.
void sendLineUniforms(int lineStipple, const glm::vec4& color, float positionOffset, unsigned maskLevel, float zoom);

// Binds the mask texture on unit 1 when texture and level are both set and
// makes unit 0 active again. The mask stays bound after the draw.
void bindMaskTexture(unsigned maskTexture, unsigned maskLevel);

// Blending on with the handler's source factor over one minus source alpha;
// every batch but GlPoints draws with it, and sets it itself rather than
// inheriting whatever drew before.
void setBlendState();

// Filled polygons: both faces filled, and the blend state above.
void setFilledBlendState();

} // namespace OpenGL
} // namespace Quarn2D
