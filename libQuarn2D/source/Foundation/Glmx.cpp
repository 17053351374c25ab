// SPDX-License-Identifier: GPL-3.0-or-later
#include "Glmx.h"

#include <cmath>

namespace glmx {

void setColor(std::vector<vertex3>& list, glm::vec4 c)
{
    // Every vertex's colour is overwritten with the same value.
    for (vertex3& v : list)
        v.color = c;
}

glm::vec4 glmColor(const Color& c)
{
    // Components on the 0..1 scale, 255 mapping to 1.0.
    return glm::vec4(c.rf(), c.gf(), c.bf(), c.af());
}

namespace {

// Unit length for the 2D part of one column; the factor is 1 when there is
// nothing to scale, so callers can still take 1/factor as the length.
double normalizeColumn(glm::vec4& column)
{
    // Only x and y take part; z and w of the column are left untouched.
    const double x = column.x;
    const double y = column.y;
    const double lengthSquared = x * x + y * y;
    // Written as a negated comparison so NaN also yields 1 and leaves the column as it was.
    if (!(lengthSquared > 0.0))
        return 1.0;
    const double factor = 1.0 / std::sqrt(lengthSquared);
    column.x = static_cast<float>(x * factor);
    column.y = static_cast<float>(y * factor);
    // The factor is 1/length: a column (3, 4) becomes (0.6, 0.8) and returns 0.2.
    return factor;
}

} // namespace

void normalize(glm::mat4& m, double& sx, double& sy)
{
    sx = normalizeColumn(m[0]);
    sy = normalizeColumn(m[1]);
}

glm::vec2 unitNormal(glm::vec2 a, glm::vec2 b)
{
    // The direction turned a quarter-turn to the left in y-up coordinates: a (0, 0) to b (1, 0)
    // gives (0, 1).
    const glm::vec2 n(-(b.y - a.y), b.x - a.x);
    const float length = std::sqrt(n.x * n.x + n.y * n.y);
    // Coincident points have no direction; keep the zero vector rather than NaN.
    if (length == 0.0f)
        return n;
    return n / length;
}

glm::vec2 rotate2(glm::vec2 u, float deg)
{
    // Degrees to radians; with u = (0, 2) and 90 degrees the result is about (2, 0).
    const float a = deg * 0.017453292f;
    const double s = std::sin(a);
    const double c = std::cos(a);
    return glm::vec2(static_cast<float>(u.x * c + u.y * s), static_cast<float>(u.x * s + u.y * c));
}

double distanceToPoint(Line2 l, glm::vec2 p, bool& inside, float& t)
{
    const glm::vec2 d = l.p2 - l.p1;
    const glm::vec2 w = p - l.p1;
    const float lengthSquared = d.x * d.x + d.y * d.y;
    // A point-like segment measures to its point instead of dividing by zero.
    t = lengthSquared > 0.0f ? (w.x * d.x + w.y * d.y) / lengthSquared : 0.0f;
    inside = t > 0.0f && t < 1.0f;
    glm::vec2 diff;
    // Outside the segment the distance is taken to the nearer end point; t exactly 0 or 1 is not
    // inside but measures to the same end point.
    if (t < 0.0f)
        diff = p - l.p1;
    else if (t > 1.0f)
        diff = p - l.p2;
    else
        diff = l.p1 + t * d - p;
    return static_cast<double>(std::sqrt(diff.x * diff.x + diff.y * diff.y));
}

glm::vec2 crossLine(Line2 a, Line2 b, bool& ok)
{
    const double dax = double(a.p2.x) - a.p1.x, day = double(a.p2.y) - a.p1.y;
    const double dbx = double(b.p2.x) - b.p1.x, dby = double(b.p2.y) - b.p1.y;
    const double wx = double(b.p1.x) - a.p1.x, wy = double(b.p1.y) - a.p1.y;
    // The cross product of the two directions; an absolute threshold of 1e-6 means very short
    // segments are also treated as parallel.
    const double d = dax * dby - day * dbx;
    if (std::fabs(d) < 1e-6) {
        ok = false;
        return glm::vec2(0.0f, 0.0f);
    }
    const double s = (dax * wy - day * wx) / -d;
    // t along a is recovered from whichever of a's components is nonzero, avoiding a division by
    // zero; a (0, 0)-(2, 2) against b (0, 2)-(2, 0) gives s 0.5, t 0.5 and the point (1, 1).
    const double t = dax != 0.0 ? (wx + s * dbx) / dax : (wy + s * dby) / day;
    ok = true;
    return glm::vec2(static_cast<float>(a.p1.x + t * dax), static_cast<float>(a.p1.y + t * day));
}

bool cross(Line2 a, Line2 b)
{
    const double dax = double(a.p2.x) - a.p1.x, day = double(a.p2.y) - a.p1.y;
    const double dbx = double(b.p2.x) - b.p1.x, dby = double(b.p2.y) - b.p1.y;
    const double wx = double(b.p1.x) - a.p1.x, wy = double(b.p1.y) - a.p1.y;
    const double d = dax * dby - day * dbx;
    // A tighter threshold than crossLine, and t comes straight from Cramer's rule.
    if (std::fabs(d) < 1e-12)
        return false;
    const double s = (dax * wy - day * wx) / -d;
    const double t = (wx * dby - wy * dbx) / d;
    // Both parameters within 0..1 means the crossing point lies on both segments.
    return s >= 0.0 && s <= 1.0 && t >= 0.0 && t <= 1.0;
}

} // namespace glmx
