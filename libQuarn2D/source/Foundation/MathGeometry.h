// SPDX-License-Identifier: GPL-3.0-or-later
// Segment intersection and the point-in-polygon and point-in-triangle tests.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace Quarn2D {
namespace Math {

// Intersection of the segments a1-a2 and b1-b2. point, ta and tb are written
// whenever the lines are not parallel; the result is whether both parameters
// lie in [0, 1], ends included.
bool crossLines(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1, glm::vec2 b2, glm::vec2& point,
                double& ta, double& tb);

// Even-odd test with a ray straight up from p. A vertex on the ray counts
// once for each of its two edges; vertical edges never count.
bool pointInPolygon(const std::vector<glm::vec2>& ring, const glm::vec2& p);

// Whether p lies in the triangle a, b, c of either winding, edges included.
// A triangle without area contains nothing.
bool pointInTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& p);

} // namespace Math
} // namespace Quarn2D
