// SPDX-License-Identifier: GPL-3.0-or-later
#include "MathGeometry.h"

namespace Quarn2D {
namespace Math {

bool crossLines(glm::vec2 a1, glm::vec2 a2, glm::vec2 b1, glm::vec2 b2, glm::vec2& point,
                double& ta, double& tb)
{
    const double dax = double(a2.x) - a1.x, day = double(a2.y) - a1.y;
    const double dbx = double(b2.x) - b1.x, dby = double(b2.y) - b1.y;
    const double wx = double(b1.x) - a1.x, wy = double(b1.y) - a1.y;
    double u = 0.0;
    double v = 0.0;
    if (dax != 0.0) {
        const double denominator = day * dbx - dby * dax;
        if (denominator == 0.0)
            return false;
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
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2& start = ring[i];
        const glm::vec2& end = ring[(i + 1) % n];
        if (crossLines(p, rayEnd, start, end, point, ta, tb))
            ++crossings;
    }
    return crossings % 2 == 1;
}

bool pointInTriangle(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& p)
{
    // In double the side values of float coordinates come out exact for
    // drawing-sized values, so a point on an edge shared by two triangles is
    // found in at least one of them.
    const auto side = [](const glm::vec2& from, const glm::vec2& to, const glm::vec2& q) {
        return (double(to.x) - from.x) * (double(q.y) - from.y) -
               (double(to.y) - from.y) * (double(q.x) - from.x);
    };
    // Without area every point of the line through the corners would pass.
    if (side(a, b, c) == 0.0)
        return false;
    const double d1 = side(a, b, p);
    const double d2 = side(b, c, p);
    const double d3 = side(c, a, p);
    const bool negative = d1 < 0.0 || d2 < 0.0 || d3 < 0.0;
    const bool positive = d1 > 0.0 || d2 > 0.0 || d3 > 0.0;
    return !(negative && positive);
}

} // namespace Math
} // namespace Quarn2D
