// SPDX-License-Identifier: GPL-3.0-or-later
// The rulers' scale: pure arithmetic, so tests need no GL.
#pragma once

#include "CanvasGrid.h"

#include <string>

namespace Quarn2D {

class CanvasRuler
{
public:
    // A labelled value every label units, a tick every tick units.
    struct Step
    {
        double label;
        double tick;
    };

    // Chosen from the drawing length of 100 pixels at zoom.
    static Step step(double zoom);
    // The labelled values from one step before from to one step after to,
    // bounded like CanvasGrid::run by what fits in pixels.
    static GridRun labels(double from, double to, double label, double zoom, double pixels);
    // "%.0f" of the value; never "-0".
    static std::string labelText(double value);
};

} // namespace Quarn2D
