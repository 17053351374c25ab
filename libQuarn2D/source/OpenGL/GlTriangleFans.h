// SPDX-License-Identifier: GPL-3.0-or-later
// Indexed triangle fans with the fill uniforms; every fan is drawn with its
// rim as a line strip in the same colours.
#pragma once

#include "GlIndexedFill.h"
#include "Model/PropertyFill.h"

namespace Quarn2D {
namespace OpenGL {

// Adds and setters need no context; the first render creates the GL objects,
// and that context must be current when a batch that has drawn is destroyed.
class GlTriangleFans
{
public:
    using Object = GlIndexRange;
    using ObjectInfo = GlRangeList;

    GlTriangleFans() = default;
    GlTriangleFans(const GlTriangleFans&) = delete;
    GlTriangleFans& operator=(const GlTriangleFans&) = delete;

    void init() { mCore.init(); }
    void setData() { mCore.setData(); }
    void clear() { mCore.clear(); }
    void clearVertex() { mCore.clearVertex(); }

    // Both colours switch to the single-colour program for the batch's life.
    void setColor(glm::vec4 color);
    void setColor2(glm::vec4 color);
    // Stored only.
    void setAntiAlias(bool on) { mCore.antiAlias = on; }
    void setTexture(const unsigned& texture) { mCore.fill.texture = texture; }
    void setTextureOffset(glm::vec2 offset) { mCore.fill.textureOffset = offset; }
    void setTextureScale(glm::vec2 scale) { mCore.fill.textureScale = scale; }
    void setFillPattern(const FillPattern& pattern);
    void setGradientType(const PropertyFill::EGradientType& type) { mCore.fill.gradientType = type; }
    void setFillActionOn(bool on) { mCore.fill.fillActionOn = on; }
    void setFillActionType(int type) { mCore.fill.fillActionType = type; }
    void setFillActionValue(float value) { mCore.fill.fillActionValue = value; }
    void setMask(unsigned maskTexture, unsigned maskLevel);

    // One sub-primitive per call; fewer than 3 points add nothing.
    void addFan(int id, const std::vector<glmx::vertex3>& points) { mCore.addFan(id, points); }
    void addFan(int id, const std::vector<glm::vec4>& points, glm::vec4 color) { mCore.addFan(id, points, color); }
    void addFan(int id, const std::vector<glm::vec2>& points, glm::vec4 color) { mCore.addFan(id, points, color); }
    void addFan(int id, const std::vector<glm::vec2>& points) { mCore.addFan(id, points); }

    void render(int id);
    void render();

    // The id's record, null while it has none.
    const ObjectInfo* objectInfo(int id) const { return mCore.objectInfo(id); }
    const std::vector<uint32_t>& indices() const { return mCore.indices(); }
    bool singleColor() const { return mCore.singleColor; }

private:
    GlIndexedFill mCore;
};

} // namespace OpenGL
} // namespace Quarn2D
