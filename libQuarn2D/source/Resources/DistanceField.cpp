// SPDX-License-Identifier: GPL-3.0-or-later
#include "DistanceField.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Quarn2D {

namespace {

// kSqrt2 is the weight of the direct neighbours in the gradient kernel. kFar marks a pixel for
// which no contour point has been found yet.
const float kSqrt2 = 1.4142137f;
const float kFar = 1e37f;

// Squared distance to the nearest contour point found so far, and that point.
struct Field
{
    // d, px and py are three planes of width × height floats, all indexed through at().
    float* d;
    float* px;
    float* py;
    int width;

    // The row-major index is computed in size_t, so large images do not overflow int.
    size_t at(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x); }

    // Takes over the neighbour's contour point when it is nearer to (x, y).
    bool propagate(int x, int y, int dx, int dy)
    {
        const size_t n = at(x + dx, y + dy);
        const size_t p = at(x, y);
        // Only a neighbour that is itself nearer to its own contour point can offer a better one.
        // The negated compare also rejects NaN.
        if (!(d[n] < d[p]))
            return false;
        const float ex = px[n] - static_cast<float>(x);
        const float ey = py[n] - static_cast<float>(y);
        const float e = ex * ex + ey * ey;
        // The 0.001 margin stops equal distances from being swapped back and forth. This lets
        // propagateDistances reach a pass with no change and stop.
        if (!(e + 0.001f < d[p]))
            return false;
        px[p] = px[n];
        py[p] = py[n];
        d[p] = e;
        return true;
    }
};

// Distance from the pixel centre to an anti-aliased edge of coverage a along
// the unit gradient (gx, gy).
float edgeDistance(float gx, float gy, float a)
{
    // An axis-aligned edge covers the pixel linearly, giving 0.5 - a. Otherwise the edge cuts a
    // corner triangle for small a, a band in the middle, and a mirrored triangle near full
    // coverage. For a diagonal gradient (s = l ≈ 0.707), a1 = 0.5; a = 0.25 gives 0.707 -
    // sqrt(0.25) ≈ 0.207, and a = 0.5 gives 0.
    if (gx == 0.0f || gy == 0.0f)
        return 0.5f - a;
    const float s = std::min(std::fabs(gx), std::fabs(gy));
    const float l = std::max(std::fabs(gx), std::fabs(gy));
    const float a1 = 0.5f * s / l;
    if (a < a1)
        return 0.5f * (s + l) - std::sqrt(2.0f * s * l * a);
    if (a < 1.0f - a1)
        return (0.5f - a) * l;
    return -0.5f * (s + l) + std::sqrt(2.0f * s * l * (1.0f - a));
}

void findEdges(Field& f, const unsigned char* image, int width, int height, int stride)
{
    auto img = [&](int x, int y) { return static_cast<float>(image[static_cast<size_t>(y) * stride + x]); };
    // Border pixels are skipped, so the 3×3 reads below stay inside the image, and those pixels
    // get no contour point here.
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const unsigned char c = image[static_cast<size_t>(y) * stride + x];
            // Full pixels, and empty pixels with no full 4-neighbour, lie off the contour. An
            // empty pixel beside a full one still starts a contour point.
            if (c == 255)
                continue;
            if (c == 0 && img(x - 1, y) != 255 && img(x + 1, y) != 255 && img(x, y - 1) != 255 && img(x, y + 1) != 255)
                continue;
            // A Sobel-style gradient with √2 weights on the direct neighbours; it points toward
            // higher coverage.
            float gx = -img(x - 1, y - 1) - kSqrt2 * img(x - 1, y) - img(x - 1, y + 1) + img(x + 1, y - 1) +
                       kSqrt2 * img(x + 1, y) + img(x + 1, y + 1);
            float gy = -img(x - 1, y - 1) - kSqrt2 * img(x, y - 1) - img(x + 1, y - 1) + img(x - 1, y + 1) +
                       kSqrt2 * img(x, y + 1) + img(x + 1, y + 1);
            if (std::fabs(gx) < 0.001f && std::fabs(gy) < 0.001f)
                continue;
            const float len2 = gx * gx + gy * gy;
            if (len2 > 0.0001f) {
                const float len = std::sqrt(len2);
                gx /= len;
                gy /= len;
            }
            // Scaling c by the factor gives coverage in 0..1, with 255 giving about 1. The contour
            // point is then placed dist along the unit gradient from the pixel centre.
            const float dist = edgeDistance(gx, gy, c * 0.003921569f);
            const size_t p = f.at(x, y);
            f.px[p] = static_cast<float>(x) + gx * dist;
            f.py[p] = static_cast<float>(y) + gy * dist;
            f.d[p] = (gx * dist) * (gx * dist) + (gy * dist) * (gy * dist);
        }
    }
}

// Two sweeps carry the nearest contour point across the image; a few passes
// settle what the sweeps' directions missed.
void propagateDistances(Field& f, int width, int height)
{
    // An image under 3 pixels in either direction has no interior pixel to update.
    if (width < 3 || height < 3)
        return;
    for (int pass = 0; pass < 4; ++pass) {
        int changed = 0;
        // Forward sweep: each pixel takes points from the row above and from both sides, so points
        // travel down and right.
        for (int y = 1; y < height - 1; ++y) {
            for (int x = 1; x < width - 1; ++x) {
                changed += f.propagate(x, y, -1, -1);
                changed += f.propagate(x, y, 0, -1);
                changed += f.propagate(x, y, 1, -1);
                changed += f.propagate(x, y, -1, 0);
                changed += f.propagate(x, y, 1, 0);
            }
        }
        // Backward sweep from the bottom right: each pixel takes points from the row below,
        // carrying them up and left.
        for (int y = height - 2; y >= 1; --y) {
            for (int x = width - 2; x >= 1; --x) {
                changed += f.propagate(x, y, -1, 0);
                changed += f.propagate(x, y, 1, 0);
                changed += f.propagate(x, y, -1, 1);
                changed += f.propagate(x, y, 0, 1);
                changed += f.propagate(x, y, 1, 1);
            }
        }
        // At most four passes are run. A pass in which no pixel changed means another pass would
        // change nothing either.
        if (changed == 0)
            break;
    }
}

} // namespace

int sdfBuildDistanceFieldFast(unsigned char* out, int outStride, float radius, const unsigned char* image, int width,
                              int height, int stride, unsigned char* scratch)
{
    // Non-positive sizes return before scratch is touched.
    if (width <= 0 || height <= 0)
        return 1;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // scratch is read as three consecutive float planes: d, then px, then py.
    float* planes = reinterpret_cast<float*>(scratch);
    Field f{planes, planes + count, planes + 2 * count, width};
    std::fill(f.d, f.d + count, kFar);
    // px and py are adjacent, so one fill of 2 × count zeros both.
    std::fill(f.px, f.px + 2 * count, 0.0f);

    findEdges(f, image, width, height, stride);
    propagateDistances(f, width, height);

    const float inverse = 1.0f / radius;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // t is the distance in radii, negated inside. With radius 4 and distance 2, an outside
            // pixel gets 0.25 → 63 and an inside pixel 0.75 → 191. Pixels no contour point
            // reached, such as the border, keep kFar and clamp to 0 or 255.
            float t = std::sqrt(f.d[f.at(x, y)]) * inverse;
            // The image is read only at the pixel about to be written, which is what lets out
            // alias image.
            if (image[static_cast<size_t>(y) * stride + x] > 127)
                t = -t;
            const float v = std::clamp((1.0f - t) * 0.5f, 0.0f, 1.0f);
            out[static_cast<size_t>(y) * outStride + x] = static_cast<unsigned char>(v * 255.0f);
        }
    }
    return 1;
}

} // namespace Quarn2D
