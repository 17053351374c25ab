// SPDX-License-Identifier: GPL-3.0-or-later
// Plain triangles per render id with line stipple, fill pattern and mask:
// the body of wide lines.
#pragma once

#include "GlIdTable.h"
#include "GlFillPattern.h"
#include "GlRun.h"
#include "GlStippledVertices.h"
#include "Foundation/GlmxVertex3.h"
#include "Model/PropertyLine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Not indexed: an id is a run of vertices, three per triangle. Adds need no
// context; the first render creates the GL objects, and that context must be
// current when a batch that has drawn is destroyed.
class GlTriangles
{
public:
    using ObjectInfo = GlRun;

    GlTriangles();
    ~GlTriangles();
    GlTriangles(const GlTriangles&) = delete;
    GlTriangles& operator=(const GlTriangles&) = delete;

    void init();
    void setData();
    void clear();
    void clearVertex();

    // Switches to the single-colour program for the batch's life.
    void setColor(glm::vec4 color);
    void setStipple(unsigned short pattern);
    void setStippleType(const PropertyLine::EStippleType& type) { mStippleType = type; }
    void setFillPattern(const FillPattern& pattern);
    void setPositionOffset(float offset) { mPositionOffset = offset; }
    void setMask(unsigned maskTexture, unsigned maskLevel);

    // Appends triangle vertices under id; fewer than 2 points add nothing.
    // Points without a stipple position get 1.
    void addOutline(int id, const std::vector<glmx::vertex3>& points);
    void addOutline(int id, const std::vector<glmx::vertex3>& points, glm::vec4 color);
    void addOutline(int id, const std::vector<glm::vec4>& points, glm::vec4 color);
    void addOutline(int id, const std::vector<glm::vec3>& points, glm::vec4 color);
    void addOutline(int id, const std::vector<glm::vec2>& points, glm::vec4 color);
    void addOutline(int id, const std::vector<glm::vec2>& points);

    void render(int id);

    // The id's run, null while it has none.
    const ObjectInfo* objectInfo(int id) const;
    const std::vector<glm::vec3>& positions() const { return mVertices.positions(); }
    const std::vector<glm::vec4>& colors() const { return mVertices.colors(); }
    const std::vector<float>& stipplePositions() const { return mVertices.stipplePositions(); }
    bool singleColor() const { return mSingleColor; }

private:
    void fileRun(int id, size_t n);

    int mLineStipple = 0;
    PropertyLine::EStippleType mStippleType = PropertyLine::StippleScreen;
    glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
    GlFillPattern mFillPattern;
    float mPositionOffset = 0.0f;
    GlStippledVertices mVertices{false};
    unsigned mMaskTexture = 0;
    unsigned mMaskLevel = 0;
    GlIdTable<ObjectInfo> mObjects;
    bool mSingleColor = false;
};

} // namespace OpenGL
} // namespace Quarn2D
