// SPDX-License-Identifier: GPL-3.0-or-later
// Samples the cubic Bezier segments of a polygon's nodes into a polyline.
#pragma once

#include "PropertyPolygon.h"

#include <glm/vec2.hpp>

#include <vector>

namespace Quarn2D {

class Spline
{
public:
    Spline() = default;

    static glm::vec2 bezierPoint(const glm::vec2& p0, const glm::vec2& c0, const glm::vec2& c1,
                                 const glm::vec2& p3, float t);

    // The polyline through the nodes, about one sample every two units on a
    // curved segment; segments receives one entry per consecutive pair.
    // Closing the figure is the caller's business.
    static std::vector<glm::vec2> createSpline(const std::vector<PropertyPolygon::Point>& pts,
                                               std::vector<PropertyPolygon::Segment>& segments);

    // Bound on the samples of one segment, so a huge chord read from a file
    // cannot exhaust memory or overflow the count.
    static constexpr int kMaxSamples = 100000;
};

} // namespace Quarn2D
