// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's zoom rules: pure arithmetic, so tests need no GL.
#pragma once

namespace Quarn2D {

// The limits are single-precision constants widened to double, as the
// canvas has always used them.
struct CanvasZoom
{
    // Zoom box, presets and wheel.
    static constexpr double kMin = 0.05f;
    static constexpr double kMax = 99.99f;
    // Zoom buttons, drags and the zoom rectangle.
    static constexpr double kStepMin = 0.1f;
    static constexpr double kStepMax = 9.99f;

    // The zoom box's and the wheel's value in [kMin, kMax]; NaN gives kMin.
    static double clamp(double zoom);
    // One tick of the held zoom-in button: × 1.05, capped at kStepMax.
    static double stepIn(double zoom);
    // One tick of the held zoom-out button: ÷ 1.05f, floored at kStepMin.
    static double stepOut(double zoom);
    // The fit of an extent into a window: 0.9 × the smaller ratio, 1 when
    // either extent is below 0.1 or not a number.
    static double page(double width, double height, double extentX, double extentY);
};

} // namespace Quarn2D
