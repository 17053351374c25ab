// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlPolyLines.h"

namespace Quarn2D {
namespace OpenGL {

GlPolyLines::GlPolyLines()
{
    // Defaults go through the setters so mLine, mBody and mEdges are configured alike.
    setLineWidth(2.0f);
    setClosedLine(false);
    setCapStyle(PropertyLine::CapSquare);
    setJointStyle(PropertyLine::JointMiter);
    setAntiAlias(true);
    setStipple(0);
    setStippleType(PropertyLine::StippleScreen);
}

void GlPolyLines::setLineWidth(float width)
{
    mLineWidth = width;
    // Only triangles built by later addLine calls take the new width.
    mLine.setLinewidth(width);
}

void GlPolyLines::setClosedLine(bool closed)
{
    mClosed = closed;
    mLine.setClosedLine(closed);
}

void GlPolyLines::setJointStyle(const PropertyLine::EJointStyle& style)
{
    mLine.setJointStyle(style);
}

void GlPolyLines::setCapStyle(const PropertyLine::ECapStyle& style)
{
    mLine.setCapStyle(style);
}

void GlPolyLines::setColor(glm::vec4 color)
{
    mColor = color;
    mEdges.setColor(color);
    mBody.setColor(color);
}

void GlPolyLines::setStipple(unsigned short pattern)
{
    mBody.setStipple(pattern);
    mEdges.setStipple(pattern);
}

void GlPolyLines::setStippleType(const PropertyLine::EStippleType& type)
{
    mBody.setStippleType(type);
    mEdges.setStippleType(type);
}

void GlPolyLines::setPositionOffset(float offset)
{
    mBody.setPositionOffset(offset);
    mEdges.setPositionOffset(offset);
}

void GlPolyLines::setMask(unsigned maskTexture, unsigned maskLevel)
{
    mBody.setMask(maskTexture, maskLevel);
    mEdges.setMask(maskTexture, maskLevel);
}

void GlPolyLines::clearVertex()
{
    mBody.clearVertex();
    mEdges.clearVertex();
}

void GlPolyLines::addLine(int id, const std::vector<glm::vec4>& points, const glm::vec4& color)
{
    // The scratch list is cleared, keeping its capacity.
    mFlat.clear();
    for (const glm::vec4& p : points)
        mFlat.emplace_back(p.x, p.y);
    // Builds the band from the 2D points with the current width, joints, caps and closed flag.
    mLine.createTrianglesFromLine(mFlat);

    // Band and edges are filed under the same id, so render(id) finds both.
    mBody.addOutline(id, mLine.triangles(), color);
    mEdges.addVertices(id, mLine.outline(), color);
}

void GlPolyLines::addLine(int id, const std::vector<glm::vec2>& points, const glm::vec4& color)
{
    mWide.clear();
    for (const glm::vec2& p : points)
        mWide.emplace_back(p.x, p.y, 0.0f, 1.0f);
    // The vec4 overload writes only mFlat, so mWide is read there unchanged.
    addLine(id, mWide, color);
}

void GlPolyLines::addLine(int id, const std::vector<glm::vec3>& points, const glm::vec4& color)
{
    mWide.clear();
    for (const glm::vec3& p : points)
        mWide.emplace_back(p, 1.0f);
    addLine(id, mWide, color);
}

void GlPolyLines::addLine(int id, const std::vector<glmx::vertex3>& points, const glm::vec4& color)
{
    mWide.clear();
    // The vertex's position float goes into w, which the vec4 overload drops.
    for (const glmx::vertex3& p : points)
        mWide.emplace_back(p.vertex, p.position);
    addLine(id, mWide, color);
}

void GlPolyLines::addLine(int id, const std::vector<glm::vec2>& points)
{
    // Uses the last setColor value, white by default.
    addLine(id, points, mColor);
}

void GlPolyLines::addLine(int id, const std::vector<glm::vec3>& points)
{
    addLine(id, points, mColor);
}

void GlPolyLines::addLine(int id, const std::vector<glm::vec4>& points)
{
    addLine(id, points, mColor);
}

void GlPolyLines::render(int id)
{
    // The band is drawn first; the edges go over it only with antialias on.
    mBody.render(id);
    if (mAntiAlias)
        mEdges.render(id);
}

} // namespace OpenGL
} // namespace Quarn2D
