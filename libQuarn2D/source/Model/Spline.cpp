// SPDX-License-Identifier: GPL-3.0-or-later
#include "Spline.h"

#include <cmath>

namespace Quarn2D {

glm::vec2 Spline::bezierPoint(const glm::vec2& p0, const glm::vec2& c0, const glm::vec2& c1,
                              const glm::vec2& p3, float t)
{
    const float u = 1.0f - t;
    const float b0 = u * u * u;
    const float b1 = 3.0f * t * u * u;
    const float b2 = 3.0f * t * t * u;
    const float b3 = t * t * t;
    return b0 * p0 + b1 * c0 + b2 * c1 + b3 * p3;
}

namespace {

float lengthSquared(const glm::vec3& v)
{
    return v.x * v.x + v.y * v.y;
}

// Samples of a curved segment beyond its first: trunc(chord / 2), or 0 when
// the chord is too short or not finite to be sampled.
int sampleCount(const glm::vec2& p0, const glm::vec2& p3)
{
    const glm::vec2 d = p3 - p0;
    const float chord = std::sqrt(d.x * d.x + d.y * d.y);
    const double half = 0.5 * static_cast<double>(chord);
    if (!std::isfinite(half))
        return 0;
    return half >= Spline::kMaxSamples ? Spline::kMaxSamples : static_cast<int>(half);
}

} // namespace

std::vector<glm::vec2> Spline::createSpline(const std::vector<PropertyPolygon::Point>& pts,
                                            std::vector<PropertyPolygon::Segment>& segments)
{
    segments.clear();
    std::vector<glm::vec2> result;
    if (pts.size() < 2)
        return result;
    segments.reserve(pts.size() - 1);

    for (size_t i = 1; i < pts.size(); ++i) {
        const PropertyPolygon::Point& a = pts[i - 1];
        const PropertyPolygon::Point& b = pts[i];
        // Consecutive segments share their end point; the next one adds it again.
        if (!result.empty())
            result.pop_back();

        const glm::vec2 p0(a.position);
        const glm::vec2 c0 = p0 + glm::vec2(a.controlOut);
        const glm::vec2 p3(b.position);
        const glm::vec2 c1 = p3 + glm::vec2(b.controlIn);

        PropertyPolygon::Segment segment;
        const bool straight = (lengthSquared(a.controlOut) < 0.01f && lengthSquared(b.controlIn) < 0.01f)
                              || (a.type == 0 && b.type == 0);
        const int n = straight ? 0 : sampleCount(p0, p3);
        // A straight segment, and a curve too short to sample, keep their end points.
        if (n == 0) {
            segment.points = {p0, p3};
        } else {
            segment.points.reserve(static_cast<size_t>(n) + 1);
            for (int k = 0; k <= n; ++k) {
                const float t = static_cast<float>(static_cast<double>(k) / n);
                segment.points.push_back(bezierPoint(p0, c0, c1, p3, t));
            }
        }
        result.insert(result.end(), segment.points.begin(), segment.points.end());
        segments.push_back(std::move(segment));
    }
    return result;
}

} // namespace Quarn2D
