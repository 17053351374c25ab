// SPDX-License-Identifier: GPL-3.0-or-later
// Connected polylines per render id, several per id separated by the
// restart index.
#pragma once

#include "GlIdTable.h"
#include "GlIndexArray.h"
#include "GlIndexRange.h"
#include "GlStippledVertices.h"
#include "Foundation/GlmxVertex3.h"
#include "Model/PropertyLine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Adds need no context; the first render creates the GL objects, and that
// context must be current when a batch that has drawn is destroyed.
class GlLineStrips
{
public:
    using Object = GlIndexRange;

    struct ObjectInfo
    {
        std::vector<Object> objects;
    };

    GlLineStrips();
    ~GlLineStrips();
    GlLineStrips(const GlLineStrips&) = delete;
    GlLineStrips& operator=(const GlLineStrips&) = delete;

    void init();
    void setData();
    void clear();
    void clearVertex();

    // Switches to the single-colour program for the batch's life; also the
    // colour of the adds without one.
    void setColor(glm::vec4 color);
    // Stored only.
    void setAntiAlias(bool on) { mAntiAlias = on; }
    void setStipple(unsigned short pattern);
    void setStippleType(const PropertyLine::EStippleType& type) { mStippleType = type; }
    void setMask(unsigned maskTexture, unsigned maskLevel);

    // One open strip per call; fewer than 2 points add nothing. A loop
    // repeats its first point at the end. Points without a stipple position
    // get 1.
    void addLineLoop(int id, const std::vector<glmx::vertex3>& points);
    void addLineLoop(int id, const std::vector<glm::vec4>& points, const glm::vec4& color);
    void addLineLoop(int id, const std::vector<glm::vec3>& points, const glm::vec4& color);
    void addLineLoop(int id, const std::vector<glm::vec2>& points, const glm::vec4& color);
    void addLineLoop(int id, const std::vector<glm::vec4>& points);
    void addLineLoop(int id, const std::vector<glm::vec3>& points);
    void addLineLoop(int id, const std::vector<glm::vec2>& points);

    void render(int id);
    void render();

    // The id's strips, null while it has none.
    const ObjectInfo* objectInfo(int id) const;
    const std::vector<uint32_t>& indices() const { return mIndices.indices(); }
    bool singleColor() const { return mSingleColor; }

private:
    void fileStrip(int id, size_t n);

    PropertyLine::EStippleType mStippleType = PropertyLine::StippleScreen;
    int mLineStipple = 0;
    bool mAntiAlias = false;
    glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool mSingleColor = false;
    unsigned mMaskTexture = 0;
    unsigned mMaskLevel = 0;
    GlIndexArray mIndices;
    GlIdTable<ObjectInfo> mObjects;
    GlStippledVertices mVertices{true};
};

} // namespace OpenGL
} // namespace Quarn2D
