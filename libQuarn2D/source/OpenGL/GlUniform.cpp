// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlUniform.h"

#include <unordered_map>

namespace Quarn2D {
namespace OpenGL {

namespace {

// In the order of the enumerators.
const char* const kNames[kGlUniformCount] = {
    "viewPort",      "lineStipple",    "textureUse",   "color",         "color1",        "color2",
    "baseColor",     "gradient",       "fillUse",      "fillDirection", "fillValue",     "texture1",
    "textureMask",   "maskLevel",      "positionOffset", "textureOffset", "textureScale", "zoom",
    "stippleUse",    "stipplePattern", "outlineColor", "outlineWidth",  "preMultiply",   "offset"};

} // namespace

const char* glUniformName(GlUniform uniform)
{
    // Any value at or past Count, including Count itself, yields an empty string and is never used
    // to index kNames.
    const unsigned index = static_cast<unsigned>(uniform);
    return index < kGlUniformCount ? kNames[index] : "";
}

GlUniform glUniformByName(const std::string& name)
{
    // The map is built once, on the first call, from kNames. A C++11 function-local static makes
    // that first build happen only once even across threads.
    static const std::unordered_map<std::string, GlUniform> byName = [] {
        std::unordered_map<std::string, GlUniform> table;
        for (unsigned i = 0; i < kGlUniformCount; ++i)
            table.emplace(kNames[i], static_cast<GlUniform>(i));
        return table;
    }();
    const auto it = byName.find(name);
    // A lookup of "zoom" finds index 17, GlUniform::Zoom; a name outside the table gives Count.
    return it == byName.end() ? GlUniform::Count : it->second;
}

} // namespace OpenGL
} // namespace Quarn2D
