// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShapeGeometry.h"

#include "Foundation/Glmx.h"
#include "Foundation/MathGeometry.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace Quarn2D {
namespace ShapeGeometry {

void splitScale(glm::mat4& matrix, double& s0, double& s1)
{
    // normalize gives the factors it scaled by: the lengths are their inverses.
    double f0 = 1.0, f1 = 1.0;
    glmx::normalize(matrix, f0, f1);
    // For a column (2, 0), normalize scales by 0.5, which gives s0 = 2.
    s0 = 1.0 / f0;
    s1 = 1.0 / f1;
}

void contourBox(const std::vector<glmx::vertex3>& contour, const glm::mat4& matrix,
                const glm::mat4& transformation, double& width, double& height, double& cx,
                double& cy)
{
    if (contour.empty()) {
        width = height = cx = cy = 0.0;
        return;
    }
    // The contour is mapped by the matrix first and then by the transformation.
    const glm::mat4 m = transformation * matrix;
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
    for (size_t i = 0; i < contour.size(); ++i) {
        // w = 0: the translation is the position's, not the box's.
        const glm::vec4 p = m * glm::vec4(contour[i].vertex, 0.0f);
        // The first point seeds the bounds, so a contour lying wholly away from the origin is not
        // stretched to include (0, 0).
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            continue;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    width = static_cast<double>(x1) - x0;
    height = static_cast<double>(y1) - y0;
    // Example: x in [-10, 30] gives width 40 and cx 10, a centre relative to the position.
    cx = x0 + width / 2.0;
    cy = y0 + height / 2.0;
}

void dragBox(const TEvent& event, double x0, double y0, double& x, double& y, double& width,
             double& height)
{
    const double dx = event.x - x0;
    const double dy = event.y - y0;
    // With shift the press point is the centre and each side doubles: a drag of (10, -5) gives a
    // 20 x 10 box centred on the press.
    if (event.shift) {
        x = x0;
        y = y0;
        width = 2.0 * std::fabs(dx);
        height = 2.0 * std::fabs(dy);
    } else {
        width = std::fabs(dx);
        height = std::fabs(dy);
    }
    if (event.control) {
        // Control keeps the larger side, so 30 x 20 becomes 30 x 30.
        const double side = width > height ? width : height;
        width = height = side;
    }
    if (!event.shift) {
        // The press point stays a corner.
        x = dx > 0.0 ? x0 + width / 2.0 : x0 - width / 2.0;
        y = dy > 0.0 ? y0 + height / 2.0 : y0 - height / 2.0;
    }
}

void boxFractions(double width, double height, double x, double y, double& fractionX,
                  double& fractionY, double& angle)
{
    // A box without extent has no fraction to give; 0 rather than NaN.
    fractionX = width != 0.0 ? (x + width / 2.0) / width : 0.0;
    fractionY = height != 0.0 ? (y + height / 2.0) / height : 0.0;
    // atan2(x, y) measures from +y towards +x: (1, 0) gives 90 and (-1, 0) gives -90, which is
    // raised to 270.
    angle = std::atan2(x, y) * 57.29577951;
    if (angle < 0.0)
        angle += 360.0;
}

bool pickContour(const std::vector<glmx::vertex3>& contour, double width, double height, double x,
                 double y, double& fractionX, double& fractionY, double& angle)
{
    std::vector<glm::vec2> ring;
    ring.reserve(contour.size());
    // Only x and y are kept, so the test runs in the contour's own frame.
    for (const glmx::vertex3& v : contour)
        ring.emplace_back(v.vertex.x, v.vertex.y);
    const bool hit = Math::pointInPolygon(ring, glm::vec2(static_cast<float>(x), static_cast<float>(y)));
    boxFractions(width, height, x, y, fractionX, fractionY, angle);
    return hit;
}

void calcUv(std::vector<glmx::vertex3>& list, double width, double height)
{
    for (glmx::vertex3& v : list) {
        const double u = width != 0.0 ? (v.vertex.x + width / 2.0) / width : 0.0;
        // t is flipped, so the top edge y = h/2 gets 0 and the bottom edge 1.
        const double t = height != 0.0 ? 1.0 - (v.vertex.y + height / 2.0) / height : 0.0;
        v.uv = glm::vec2(static_cast<float>(u), static_cast<float>(t));
    }
}

} // namespace ShapeGeometry
} // namespace Quarn2D
