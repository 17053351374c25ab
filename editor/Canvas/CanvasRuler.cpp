// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanvasRuler.h"

#include <cmath>
#include <cstdio>

namespace Quarn2D {

CanvasRuler::Step CanvasRuler::step(double zoom)
{
    // Upper bounds of the drawing length of 100 pixels, and the label step
    // for lengths below each.
    struct Row
    {
        double below;
        double label;
    };
    static const Row kRows[] = {{2, 1},     {3, 2},     {6, 5},      {11, 10},  {21, 20},
                                {51, 50},   {101, 100}, {201, 200},  {501, 500}, {1001, 1000}};
    const double length = 100.0 / zoom;
    double label = 2000;
    for (const Row& row : kRows) {
        if (length < row.below) {
            label = row.label;
            break;
        }
    }
    return {label, label / 10.0};
}

GridRun CanvasRuler::labels(double from, double to, double label, double zoom, double pixels)
{
    const double start = std::trunc((from - label) / label) * label;
    const double end = std::trunc((to + label) / label) * label;
    return CanvasGrid::run(start, end, label, zoom, pixels);
}

std::string CanvasRuler::labelText(double value)
{
    // The largest double prints as 309 digits and a sign.
    char text[320];
    std::snprintf(text, sizeof text, "%.0f", value + 0.0);
    return text;
}

} // namespace Quarn2D
