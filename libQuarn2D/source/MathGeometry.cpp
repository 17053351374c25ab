// SPDX-License-Identifier: GPL-3.0-or-later
#include "MathGeometry.h"

namespace Quarn2D {
namespace Math {

// Solves a1 + u(a2 - a1) = b1 + v(b2 - b1) in double; true only when u and v both lie in 0..1, yet
// point, ta and tb are written whenever a solution exists.
bool crossLines(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1, glm::vec2 b2, glm::vec2& point,
                double& ta, double& tb)
{
    const double dax = double(a2.x) - a1.x, day = double(a2.y) - a1.y;
    const double dbx = double(b2.x) - b1.x, dby = double(b2.y) - b1.y;
    const double wx = double(b1.x) - a1.x, wy = double(b1.y) - a1.y;
    double u = 0.0;
    double v = 0.0;
    // The branch divides by the nonzero one of dax and day; a zero denominator means parallel
    // directions or a zero-length segment.
    if (dax != 0.0) {
        const double denominator = day * dbx - dby * dax;
        if (denominator == 0.0)
            return false;
        // Example: a (0,0)-(2,0), b (1,-1)-(1,1) give denominator -4, v = 0.5, u = 0.5, point
        // (1,0).
        v = (dax * wy - day * wx) / denominator;
        u = (wx + v * dbx) / dax;
    } else {
        const double d = dax * dby - day * dbx;
        if (d == 0.0)
            return false;
        v = (day * wx - dax * wy) / d;
        u = (wy + v * dby) / day;
    }
    point = glm::vec2(static_cast<float>(a1.x + u * dax), static_cast<float>(a1.y + u * day));
    ta = u;
    tb = v;
    return v >= 0.0 && v <= 1.0 && u >= 0.0 && u <= 1.0;
}

bool pointInPolygon(const std::vector<glm::vec2>& ring, const glm::vec2& p)
{
    if (ring.empty())
        return false;
    // Far enough to leave any drawing; the sum stays in single precision.
    const glm::vec2 rayEnd(p.x, p.y + 1e15f);
    const size_t n = ring.size();
    int crossings = 0;
    glm::vec2 point;
    double ta = 0.0;
    double tb = 0.0;
    // (i + 1) % n closes the ring without a repeated first vertex; an odd count of crossed edges
    // means inside.
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2& start = ring[i];
        const glm::vec2& end = ring[(i + 1) % n];
        if (crossLines(p, rayEnd, start, end, point, ta, tb))
            ++crossings;
    }
    return crossings % 2 == 1;
}

} // namespace Math
} // namespace Quarn2D
