// SPDX-License-Identifier: GPL-3.0-or-later
// The vertex record in which every shape hands its geometry to the renderer.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace glmx {

// Eleven tightly packed floats; the renderer uploads lists of them as they are.
struct vertex3
{
    glm::vec3 vertex{0.0f, 0.0f, 0.0f};
    // Distance along a line in drawing units, read by the stipple shaders.
    float position = 0.0f;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec2 uv{0.0f, 0.0f};
    // Point size where the vertex is drawn as a point.
    float size = 1.0f;
};

static_assert(sizeof(vertex3) == 11 * sizeof(float), "vertex3 must stay 11 packed floats");

} // namespace glmx
