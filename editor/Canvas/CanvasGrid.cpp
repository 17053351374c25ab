// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanvasGrid.h"

#include <algorithm>
#include <cmath>

namespace Quarn2D {

GridRun CanvasGrid::run(double start, double end, double step, double zoom, double pixels)
{
    GridRun result;
    result.start = start;
    result.step = step;
    const double spacing = step * zoom;
    if (!std::isfinite(start) || !(step > 0.0) || !(spacing > 0.0) || !(pixels >= 0.0))
        return result;
    const double wanted = std::ceil((end - start) / step);
    // Counted in pixels, not drawing units: far from the origin the window's
    // ends may be one double apart or equal. Callers start at most two steps
    // before the window and end at most one after it.
    const double fits = std::floor(pixels / spacing) + 4.0;
    const double count = std::min(wanted, fits);
    if (count > 0.0)
        result.count = static_cast<int>(count);
    return result;
}

GridPlan CanvasGrid::plan(double x0, double x1, double y0, double y1, double zoom, double width,
                          double height, double space, int subGrids)
{
    GridPlan plan;
    if (!std::isfinite(space) || !(space > 0.0) || !(space * zoom >= kMinPixels))
        return plan;
    // One step before the window, so the first line is never missing.
    const double sx = (std::trunc(x0 / space) - 1.0) * space;
    const double sy = (std::trunc(y0 / space) - 1.0) * space;
    plan.mainX = run(sx, x1, space, zoom, width);
    plan.mainY = run(sy, y1, space, zoom, height);
    if (subGrids < 1)
        return plan;
    const double subSpace = space / subGrids;
    if (!(subSpace * zoom >= kMinPixels))
        return plan;
    plan.subX = run(sx, x1, subSpace, zoom, width);
    plan.subY = run(sy, y1, subSpace, zoom, height);
    return plan;
}

} // namespace Quarn2D
