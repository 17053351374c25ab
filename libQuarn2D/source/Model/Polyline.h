// SPDX-License-Identifier: GPL-3.0-or-later
// Triangles and outline segments of a thick line with joints and caps.
#pragma once

#include "Foundation/GlmxLine2.h"
#include "Foundation/GlmxVertex3.h"
#include "PropertyLine.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Quarn2D {

// Each segment is a rectangle cut at the inner corners; a joint fills the
// outer wedge of a corner. Every vertex carries its distance along the line
// for the stipple. Triangle windings are mixed: consumers must not cull.
class Polyline
{
public:
    Polyline() = default;

    void setLinewidth(float width) { mWidth = width; }
    void setCapStyle(const PropertyLine::ECapStyle& style) { mCapStyle = style; }
    void setJointStyle(const PropertyLine::EJointStyle& style) { mJointStyle = style; }
    void setClosedLine(bool closed) { mClosed = closed; }

    // Rebuilds both lists from the points with the current settings.
    void createTrianglesFromLine(std::vector<glm::vec2> points);

    // Three vertices per triangle, two per outline segment, from the last build.
    std::vector<glmx::vertex3>& triangles() { return mTriangles; }
    std::vector<glmx::vertex3>& outline() { return mOutline; }

    // A turn whose miter reaches further than this many line widths gets a bevel.
    static constexpr float kMiterLimit = 30.0f;

private:
    void filterVertices(std::vector<glm::vec2>& points);
    void calcSegment(glmx::Line2* prev, glmx::Line2* cur, glmx::Line2* next);
    void calcCaps(std::vector<glm::vec2> points);
    void calcCap(glmx::Line2 l, float pos);
    void addTriangle(glmx::vertex3 a, glmx::vertex3 b, glmx::vertex3 c);
    void addOutLine(glmx::vertex3 a, glmx::vertex3 b);

    float mWidth = 2.0f;
    PropertyLine::ECapStyle mCapStyle = PropertyLine::CapButt;
    PropertyLine::EJointStyle mJointStyle = PropertyLine::JointMiter;
    bool mClosed = false;
    float mLinePos = 0.0f;
    std::vector<glmx::vertex3> mTriangles;
    std::vector<glmx::vertex3> mOutline;
};

} // namespace Quarn2D
