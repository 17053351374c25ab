// SPDX-License-Identifier: GPL-3.0-or-later
// Separate line segments per render id, solid or stippled.
#pragma once

#include "GlIdTable.h"
#include "GlRun.h"
#include "GlStippledVertices.h"
#include "Foundation/GlmxVertex3.h"
#include "Model/PropertyLine.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Consecutive vertex pairs of an id form its segments. Adds need no context;
// the first render creates the GL objects, and that context must be current
// when a batch that has drawn is destroyed.
class GlLines
{
public:
    using ObjectInfo = GlRun;

    GlLines();
    ~GlLines();
    GlLines(const GlLines&) = delete;
    GlLines& operator=(const GlLines&) = delete;

    void init();
    void setData();
    void clear();
    void clearVertex();

    // Switches to the single-colour program for the batch's life.
    void setColor(glm::vec4 color);
    // Stored only.
    void setAntiAlias(bool on) { mAntiAlias = on; }
    void setStipple(unsigned short pattern);
    void setStippleType(const PropertyLine::EStippleType& type) { mStippleType = type; }
    void setPositionOffset(float offset) { mPositionOffset = offset; }
    void setMask(unsigned maskTexture, unsigned maskLevel);

    // One segment under id 0; the stipple runs from 0 at a to |b - a| at b.
    void addLine(glmx::vertex3 a, glmx::vertex3 b);
    void addVertex(int id, glmx::vertex3 vertex);
    void addVertices(int id, const std::vector<glmx::vertex3>& vertices);
    void addVertices(int id, const std::vector<glmx::vertex3>& vertices, glm::vec4 color);

    void render(int id);

    // The id's run, null while it has none.
    const ObjectInfo* objectInfo(int id) const;
    const std::vector<glm::vec3>& positions() const { return mVertices.positions(); }
    const std::vector<float>& stipplePositions() const { return mVertices.stipplePositions(); }
    bool singleColor() const { return mSingleColor; }

private:
    void append(int id, glm::vec3 position, glm::vec4 color, float stipplePosition);
    // Files n vertices about to be added under id; false for none or a refused id.
    bool fileVertices(int id, size_t n);

    int mLineStipple = 0;
    PropertyLine::EStippleType mStippleType = PropertyLine::StippleScreen;
    bool mAntiAlias = false;
    glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool mSingleColor = false;
    float mPositionOffset = 0.0f;
    unsigned mMaskTexture = 0;
    unsigned mMaskLevel = 0;
    GlIdTable<ObjectInfo> mObjects;
    GlStippledVertices mVertices{false};
};

} // namespace OpenGL
} // namespace Quarn2D
