// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanvasZoom.h"

#include <algorithm>

namespace Quarn2D {

namespace {

// The factor and thresholds mix single and double precision the same way
// the button ticks always did; the results are compared exactly.
constexpr double kStepFactor = 1.05;
constexpr double kStepOutFactor = 1.0 / static_cast<double>(1.05f);
constexpr double kStepInLast = CanvasZoom::kStepMax / kStepFactor;
constexpr double kStepOutLast = CanvasZoom::kStepMin * static_cast<double>(1.05f);

} // namespace

double CanvasZoom::clamp(double zoom)
{
    if (!(zoom >= kMin))
        return kMin;
    return std::min(zoom, kMax);
}

double CanvasZoom::stepIn(double zoom)
{
    return zoom > kStepInLast ? kStepMax : zoom * kStepFactor;
}

double CanvasZoom::stepOut(double zoom)
{
    return zoom < kStepOutLast ? kStepMin : zoom * kStepOutFactor;
}

double CanvasZoom::page(double width, double height, double extentX, double extentY)
{
    if (!(extentX >= 0.1) || !(extentY >= 0.1))
        return 1.0;
    return 0.9 * std::min(width / extentX, height / extentY);
}

} // namespace Quarn2D
