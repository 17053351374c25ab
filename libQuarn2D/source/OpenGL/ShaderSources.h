// SPDX-License-Identifier: GPL-3.0-or-later
// The GLSL sources of the standard programs, compiled in from Shaders/*.glsl
// by the build. The arrays carry no terminating NUL; the _len words give the
// byte counts.
#pragma once

namespace Quarn2D {

// Each source comes as an array and its _len count; pass both to Shader::loadSource(const unsigned
// char*, unsigned int), which takes the bytes as counted, since the arrays end without a NUL and
// reading one as a C string would run past its end.
extern const unsigned char ShaderMask_vert[];
// The count is in bytes, so it is the length argument as it stands, with no adjustment for a
// terminator.
extern const unsigned int ShaderMask_vert_len;
extern const unsigned char ShaderMask_frag[];
extern const unsigned int ShaderMask_frag_len;
// Vertex and fragment sources come in pairs sharing a base name; the _vert array goes into a
// Shader made with EVertex and the _frag array into one made with EFragment.
extern const unsigned char ShaderPoint_vert[];
extern const unsigned int ShaderPoint_vert_len;
extern const unsigned char ShaderPoint_frag[];
extern const unsigned int ShaderPoint_frag_len;
extern const unsigned char ShaderLine_vert[];
extern const unsigned int ShaderLine_vert_len;
extern const unsigned char ShaderLine_frag[];
extern const unsigned int ShaderLine_frag_len;
extern const unsigned char ShaderLineSingleColor_vert[];
extern const unsigned int ShaderLineSingleColor_vert_len;
extern const unsigned char ShaderLineSingleColor_frag[];
extern const unsigned int ShaderLineSingleColor_frag_len;
extern const unsigned char ShaderPrimitive_vert[];
extern const unsigned int ShaderPrimitive_vert_len;
extern const unsigned char ShaderPrimitive_frag[];
extern const unsigned int ShaderPrimitive_frag_len;
extern const unsigned char ShaderPrimitiveSingleColor_vert[];
extern const unsigned int ShaderPrimitiveSingleColor_vert_len;
extern const unsigned char ShaderPrimitiveSingleColor_frag[];
extern const unsigned int ShaderPrimitiveSingleColor_frag_len;
extern const unsigned char ShaderTexture_vert[];
extern const unsigned int ShaderTexture_vert_len;
extern const unsigned char ShaderTexture_frag[];
extern const unsigned int ShaderTexture_frag_len;
extern const unsigned char ShaderTextureTerrain_vert[];
extern const unsigned int ShaderTextureTerrain_vert_len;
extern const unsigned char ShaderTextureTerrain_frag[];
extern const unsigned int ShaderTextureTerrain_frag_len;
extern const unsigned char ShaderVectorFont_vert[];
extern const unsigned int ShaderVectorFont_vert_len;
extern const unsigned char ShaderVectorFont_frag[];
extern const unsigned int ShaderVectorFont_frag_len;
extern const unsigned char ShaderTextureFont_vert[];
extern const unsigned int ShaderTextureFont_vert_len;
extern const unsigned char ShaderTextureFont_frag[];
extern const unsigned int ShaderTextureFont_frag_len;
extern const unsigned char ShaderTextureFontSdf_vert[];
extern const unsigned int ShaderTextureFontSdf_vert_len;
extern const unsigned char ShaderTextureFontSdf_frag[];
extern const unsigned int ShaderTextureFontSdf_frag_len;
// Kept with the others but used by no program.
extern const unsigned char ShaderPolygon_frag[];
// ShaderPolygon_frag has no vertex source declared under the same base name.
extern const unsigned int ShaderPolygon_frag_len;
// The _geom sources are for the geometry stage, that is a Shader made with EGeometry.
extern const unsigned char ShaderLine_geom[];
extern const unsigned int ShaderLine_geom_len;
extern const unsigned char ShaderLineAdjacency_geom[];
extern const unsigned int ShaderLineAdjacency_geom_len;
// Unlike the sources above, ShaderLineColor_vert has no _frag counterpart declared here.
extern const unsigned char ShaderLineColor_vert[];
extern const unsigned int ShaderLineColor_vert_len;

} // namespace Quarn2D
