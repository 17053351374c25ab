// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceFraction.h"

#include <cmath>

namespace Quarn2D {

namespace {

// cx runs from -0.5 at the left to 0.5 at the right, and cy from 0.5 at the top to -0.5 at the
// bottom; id is the reference point id.
struct Fraction
{
    int id;
    double cx;
    double cy;
};

constexpr Fraction kFractions[] = {
    {1, -0.5, 0.5}, {2, 0.0, 0.5},   {3, 0.5, 0.5},   {4, 0.5, 0.0}, {5, 0.5, -0.5},
    {6, 0.0, -0.5}, {7, -0.5, -0.5}, {8, -0.5, 0.0}, {9, 0.0, 0.0},
};

bool near(double a, double b)
{
    return std::fabs(a - b) < 0.001;
}

} // namespace

void referenceFraction(int id, double& cx, double& cy)
{
    // An id not found in the table leaves the centre at 0, 0.
    cx = 0.0;
    cy = 0.0;
    for (const Fraction& f : kFractions) {
        if (f.id == id) {
            cx = f.cx;
            cy = f.cy;
        }
    }
}

int referenceOfFraction(double cx, double cy)
{
    for (const Fraction& f : kFractions) {
        // Each listed point is at least 0.5 from any other, so at most one can match within 0.001.
        // For example, 0, 0 gives 9.
        if (near(cx, f.cx) && near(cy, f.cy))
            return f.id;
    }
    return -1;
}

} // namespace Quarn2D
