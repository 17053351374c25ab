// SPDX-License-Identifier: GPL-3.0-or-later
// Wide lines: the triangle band of a polyline with its width, joints and caps,
// and the band's edges drawn over it as lines.
#pragma once

#include "GlLines.h"
#include "GlTriangles.h"
#include "Foundation/GlmxVertex3.h"
#include "Model/Polyline.h"
#include "Model/PropertyLine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Quarn2D {
namespace OpenGL {

// Width, joint, cap and closed flag act on later addLine calls; colour,
// stipple, position offset and mask on the next draw. Adds need no context;
// the members' GL objects appear at their first render.
class GlPolyLines
{
public:
    GlPolyLines();
    GlPolyLines(const GlPolyLines&) = delete;
    GlPolyLines& operator=(const GlPolyLines&) = delete;

    void setLineWidth(float width);
    void setClosedLine(bool closed);
    void setJointStyle(const PropertyLine::EJointStyle& style);
    void setCapStyle(const PropertyLine::ECapStyle& style);
    // Puts band and edges into single-colour mode for their life.
    void setColor(glm::vec4 color);
    // With antialias on, the edges are drawn over the band.
    void setAntiAlias(bool on) { mAntiAlias = on; }
    void setStipple(unsigned short pattern);
    void setStippleType(const PropertyLine::EStippleType& type);
    void setPositionOffset(float offset);
    void setMask(unsigned maskTexture, unsigned maskLevel);

    void clearVertex();

    // Only x and y of the points are used; fewer than two distinct points add
    // nothing.
    void addLine(int id, const std::vector<glm::vec4>& points, const glm::vec4& color);
    void addLine(int id, const std::vector<glm::vec2>& points, const glm::vec4& color);
    void addLine(int id, const std::vector<glm::vec3>& points, const glm::vec4& color);
    void addLine(int id, const std::vector<glmx::vertex3>& points, const glm::vec4& color);
    void addLine(int id, const std::vector<glm::vec2>& points);
    void addLine(int id, const std::vector<glm::vec3>& points);
    void addLine(int id, const std::vector<glm::vec4>& points);

    void render(int id);
    // Draws nothing: wide lines are drawn per id.
    void render() {}

    const GlTriangles& body() const { return mBody; }
    const GlLines& edges() const { return mEdges; }
    bool antiAlias() const { return mAntiAlias; }

private:
    Polyline mLine;
    GlTriangles mBody;
    GlLines mEdges;
    glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool mAntiAlias = true;
    float mLineWidth = 2.0f;
    bool mClosed = false;
    // Scratch of addLine, kept so that rebuilding a frame's lines allocates nothing.
    std::vector<glm::vec2> mFlat;
    std::vector<glm::vec4> mWide;
};

} // namespace OpenGL
} // namespace Quarn2D
