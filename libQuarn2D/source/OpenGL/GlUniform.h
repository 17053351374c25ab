// SPDX-License-Identifier: GPL-3.0-or-later
// The uniforms the batches set on every draw, as indices into each program's
// table of locations, so the hot path never hashes a name.
#pragma once

#include <string>

namespace Quarn2D {
namespace OpenGL {

enum class GlUniform : unsigned {
    ViewPort,
    LineStipple,
    TextureUse,
    Color,
    Color1,
    Color2,
    BaseColor,
    Gradient,
    FillUse,
    FillDirection,
    FillValue,
    Texture1,
    TextureMask,
    MaskLevel,
    PositionOffset,
    TextureOffset,
    TextureScale,
    Zoom,
    StippleUse,
    StipplePattern,
    OutlineColor,
    OutlineWidth,
    PreMultiply,
    Offset,
    Count
};

constexpr unsigned kGlUniformCount = static_cast<unsigned>(GlUniform::Count);

// The GLSL name of a uniform.
const char* glUniformName(GlUniform uniform);
// The uniform of a GLSL name, or GlUniform::Count for names outside the table.
GlUniform glUniformByName(const std::string& name);

} // namespace OpenGL
} // namespace Quarn2D
