// SPDX-License-Identifier: GPL-3.0-or-later
// A reduced indexed batch of one settable GL primitive type that draws each
// render id in a single call.
#pragma once

#include "GlIdTable.h"
#include "GlFillPattern.h"
#include "GlIndexArray.h"
#include "GlRangeList.h"
#include "GlVertexBuffers.h"
#include "Foundation/GlmxVertex3.h"
#include "Model/PropertyFill.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Keeps positions, texture coordinates and stipple positions but no colours:
// program 12 then takes the colour attribute's current generic value.
// Adds need no context; the first render creates the GL objects, and that
// context must be current when a batch that has drawn is destroyed.
class GlPrimitive
{
public:
    using Object = GlIndexRange;
    using ObjectInfo = GlRangeList;

    GlPrimitive();
    ~GlPrimitive();
    GlPrimitive(const GlPrimitive&) = delete;
    GlPrimitive& operator=(const GlPrimitive&) = delete;

    void init();
    void setData();
    void clear();
    void clearVertex();

    void setType(const unsigned& type) { mType = type; }
    void setColor(glm::vec4 color) { mColor1 = color; }
    void setColor2(glm::vec4 color) { mColor2 = color; }
    void setAntiAlias(bool on) { mAntiAlias = on; }
    void setTexture(const unsigned& texture) { mTexture = texture; }
    void setTextureOffset(glm::vec2 offset) { mTextureOffset = offset; }
    void setTextureScale(glm::vec2 scale) { mTextureScale = scale; }
    void setFillPattern(const FillPattern& pattern);
    void setGradientType(const PropertyFill::EGradientType& type) { mGradientType = type; }

    // One sub-primitive followed by the restart index; any length.
    void addVertices(int id, const std::vector<glmx::vertex3>& vertices);

    void render(int id);
    void render();

    const ObjectInfo* objectInfo(int id) const;

private:
    unsigned mType = 1; // GL_LINES
    GlVertexBuffers mBuffers;
    unsigned mTexture = 0;
    glm::vec2 mTextureOffset{0.0f, 0.0f};
    glm::vec2 mTextureScale{1.0f, 1.0f};
    glm::vec4 mColor1{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 mColor2{1.0f, 1.0f, 1.0f, 1.0f};
    bool mAntiAlias = false;
    GlFillPattern mFillPattern;
    PropertyFill::EGradientType mGradientType = PropertyFill::GradientNone;
    std::vector<glm::vec3> mPositions;
    std::vector<glm::vec2> mTextureCoordinates;
    std::vector<float> mStipplePositions;
    GlIndexArray mIndices;
    GlIdTable<ObjectInfo> mObjects;
    bool mInitialised = false;
    bool mDirty = false;
};

} // namespace OpenGL
} // namespace Quarn2D
