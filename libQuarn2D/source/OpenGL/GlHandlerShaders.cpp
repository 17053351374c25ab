// SPDX-License-Identifier: GPL-3.0-or-later
// Building the standard programs.
#include "GlHandler.h"

#include "GlApi.h"
#include "Shader.h"
#include "ShaderSources.h"

#include <cstdio>

namespace Quarn2D {
namespace OpenGL {

namespace {

// A vertex attribute location with the name that bindLocation ties to it before link.
struct Attribute
{
    int location;
    const char* name;
};

// One standard program: its id, a name used only in the failure message, both stage sources with
// their lengths, and up to four attributes.
struct ProgramSource
{
    StandardShaderId id;
    const char* name;
    const unsigned char* vertex;
    unsigned vertexLength;
    const unsigned char* fragment;
    unsigned fragmentLength;
    // Unused entries have no name.
    Attribute attributes[4];
};

// Locations 0, 4 and 2 are the ones GlIndexedFill's position, colour and uv buffers use.
const Attribute kVertex{0, "vertex"};
const Attribute kVertexUV{2, "vertexUV"};
// Bound for the terrain program although no stage reads it.
const Attribute kNormals{3, "normals"};
const Attribute kColor{4, "color"};
const Attribute kPosition{5, "position"};
const Attribute kSize{6, "size"};

} // namespace

void GlHandler::initStandardShaders()
{
    // The table order is only the build order; programs are stored by id, so lookups do not depend
    // on it.
    const ProgramSource programs[] = {
        {StandardShaderId::Mask, "Mask", ShaderMask_vert, ShaderMask_vert_len, ShaderMask_frag, ShaderMask_frag_len,
         {kVertex}},
        {StandardShaderId::Point, "Point", ShaderPoint_vert, ShaderPoint_vert_len, ShaderPoint_frag,
         ShaderPoint_frag_len, {kVertex, kColor, kSize}},
        {StandardShaderId::Line, "Line", ShaderLine_vert, ShaderLine_vert_len, ShaderLine_frag, ShaderLine_frag_len,
         {kVertex, kColor, kPosition}},
        {StandardShaderId::LineSingleColor, "LineSingleColor", ShaderLineSingleColor_vert,
         ShaderLineSingleColor_vert_len, ShaderLineSingleColor_frag, ShaderLineSingleColor_frag_len,
         {kVertex, kPosition}},
        {StandardShaderId::Primitive, "Primitive", ShaderPrimitive_vert, ShaderPrimitive_vert_len,
         ShaderPrimitive_frag, ShaderPrimitive_frag_len, {kVertex, kVertexUV, kColor, kPosition}},
        {StandardShaderId::PrimitiveSingleColor, "PrimitiveSingleColor", ShaderPrimitiveSingleColor_vert,
         ShaderPrimitiveSingleColor_vert_len, ShaderPrimitiveSingleColor_frag, ShaderPrimitiveSingleColor_frag_len,
         {kVertex, kVertexUV, kPosition}},
        {StandardShaderId::Texture, "Texture", ShaderTexture_vert, ShaderTexture_vert_len, ShaderTexture_frag,
         ShaderTexture_frag_len, {kVertex, kVertexUV}},
        {StandardShaderId::TextureTerrain, "TextureTerrain", ShaderTextureTerrain_vert, ShaderTextureTerrain_vert_len,
         ShaderTextureTerrain_frag, ShaderTextureTerrain_frag_len, {kVertex, kVertexUV, kNormals}},
        {StandardShaderId::VectorFont, "VectorFont", ShaderVectorFont_vert, ShaderVectorFont_vert_len,
         ShaderVectorFont_frag, ShaderVectorFont_frag_len, {kVertex}},
        {StandardShaderId::TextureFont, "TextureFont", ShaderTextureFont_vert, ShaderTextureFont_vert_len,
         ShaderTextureFont_frag, ShaderTextureFont_frag_len, {kVertex, kVertexUV}},
        {StandardShaderId::TextureFontSdf, "TextureFontSdf", ShaderTextureFontSdf_vert, ShaderTextureFontSdf_vert_len,
         ShaderTextureFontSdf_frag, ShaderTextureFontSdf_frag_len, {kVertex, kVertexUV}},
    };

    // Each program gets its own vertex and fragment Shader objects, local to one iteration.
    for (const ProgramSource& source : programs) {
        Shader vertex(Shader::EVertex);
        Shader fragment(Shader::EFragment);
        vertex.loadSource(source.vertex, source.vertexLength);
        fragment.loadSource(source.fragment, source.fragmentLength);
        bool ok = vertex.compile();
        // fragment.compile() is evaluated before && ok, so it runs even when the vertex stage
        // failed, and both stages report their errors.
        ok = fragment.compile() && ok;

        ShaderProgram program;
        program.init();
        program.attachShader(vertex);
        program.attachShader(fragment);
        // Attribute entries left out of a braced list are value-initialised with a null name and
        // are skipped here.
        for (const Attribute& attribute : source.attributes)
            if (attribute.name)
                program.bindLocation(attribute.location, attribute.name);
        // link() likewise runs whatever the compile results were.
        ok = program.link() && ok;
        // A broken program stays registered: its draws then report GL errors.
        if (!ok)
            std::printf("GlHandler::initStandardShaders: program %s (%u) failed to build, drawing with it fails\n",
                        source.name, static_cast<unsigned>(source.id));
        // Assignment by id replaces any earlier program under the same id.
        mPrograms[static_cast<unsigned>(source.id)] = program;
    }
}

} // namespace OpenGL
} // namespace Quarn2D
