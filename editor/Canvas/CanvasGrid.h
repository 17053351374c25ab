// SPDX-License-Identifier: GPL-3.0-or-later
// Which grid values the canvas draws: pure arithmetic, so tests need no GL.
#pragma once

namespace Quarn2D {

// Values start + k × step for k = 0 .. count − 1.
struct GridRun
{
    double start = 0.0;
    double step = 0.0;
    int count = 0;

    double at(int k) const { return start + k * step; }
};

// The main values along x and y, and the sub-grid values between them (both
// runs empty when the sub-grid is left out).
struct GridPlan
{
    GridRun mainX;
    GridRun mainY;
    GridRun subX;
    GridRun subY;
};

class CanvasGrid
{
public:
    // A grid level closer than this on screen is left out.
    static constexpr double kMinPixels = 4.0;

    // The grid of space and subGrids over the window (x0, y0)..(x1, y1) in
    // drawing units, shown at zoom on width × height pixels. A space that is
    // not a finite positive number plans nothing, a sub-grid count below 1 no
    // sub-grid.
    static GridPlan plan(double x0, double x1, double y0, double y1, double zoom, double width,
                         double height, double space, int subGrids);
    // The values start, start + step, … below end; never more than fit in
    // pixels at zoom (a few beyond the edges), so a window whose ends round
    // to the same double still gives a bounded run.
    static GridRun run(double start, double end, double step, double zoom, double pixels);
};

} // namespace Quarn2D
