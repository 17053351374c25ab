// SPDX-License-Identifier: GPL-3.0-or-later
// Small pure helpers on GLM types shared by the drawing objects.
#pragma once

#include "Color.h"
#include "GlmxLine2.h"
#include "GlmxVertex3.h"

#include <glm/mat4x4.hpp>

#include <vector>

// Angles are in degrees and run clockwise from +y, the direction of
// atan2(x, y) with x first; drawing coordinates grow upwards.
namespace glmx {

void setColor(std::vector<vertex3>& list, glm::vec4 c);
glm::vec4 glmColor(const Color& c);

// Scales the 2D parts of the first two columns to unit length; sx and sy get
// the factors applied (1 where a column has no length and stays as it was).
void normalize(glm::mat4& m, double& sx, double& sy);

// Left-hand unit normal of a->b; (0, 0) when the points coincide.
glm::vec2 unitNormal(glm::vec2 a, glm::vec2 b);

// r * (sin deg, cos deg) for u = (0, r): not a general rotation.
glm::vec2 rotate2(glm::vec2 u, float deg);

// Distance from p to the segment; t is the projection parameter, inside is
// 0 < t < 1. A zero-length segment gives t 0 and the distance to its point.
double distanceToPoint(Line2 l, glm::vec2 p, bool& inside, float& t);

// Intersection of the two infinite lines; ok false and (0, 0) when parallel.
glm::vec2 crossLine(Line2 a, Line2 b, bool& ok);

// Whether the two segments intersect, ends included; parallel ones never do.
bool cross(Line2 a, Line2 b);

} // namespace glmx
