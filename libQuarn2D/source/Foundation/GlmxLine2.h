// SPDX-License-Identifier: GPL-3.0-or-later
// A directed 2D segment.
#pragma once

#include <glm/vec2.hpp>

namespace glmx {

struct Line2
{
    glm::vec2 p1{0.0f, 0.0f};
    glm::vec2 p2{0.0f, 0.0f};
};

} // namespace glmx
