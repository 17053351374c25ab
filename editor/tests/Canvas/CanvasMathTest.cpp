// Runs offscreen.
// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's zoom, grid and ruler arithmetic, without GL.
#include "Canvas/CanvasGrid.h"
#include "Canvas/CanvasRuler.h"
#include "Canvas/CanvasZoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quarn2D;

namespace {

// Inputs that are not a number or not finite, used to check that each rule falls back to a bound
// or plans nothing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Exact EXPECT_EQ is used, so each bound appears as the float value widened to double: clamping
// 1000 gives 99.98999786376953, not 99.99.
TEST(CanvasZoomTest, LimitsAreSinglePrecision)
{
    struct Case
    {
        const char* name;
        // Any of CanvasZoom's static rules, so one table checks clamp, stepIn and stepOut alike.
        double (*rule)(double);
        double from;
        double expected;
    };
    // stepIn multiplies by 1.05 up to a cap: 9.6 × 1.05 = 10.08 lands on the cap. stepOut
    // multiplies by 0.9523809956314903 down to a floor: 0.104 gives about 0.0990, which is raised
    // to the floor, while 0.106 gives about 0.1010 and is kept.
    const Case cases[] = {
        {"box above the top", CanvasZoom::clamp, 1000, 99.98999786376953},
        {"box at zero", CanvasZoom::clamp, 0, 0.05000000074505806},
        {"box NaN", CanvasZoom::clamp, kNaN, 0.05000000074505806},
        {"box inside", CanvasZoom::clamp, 2.5, 2.5},
        {"in caps at 9.99", CanvasZoom::stepIn, 9.6, 9.989999771118164},
        {"in stays at 9.99", CanvasZoom::stepIn, 9.989999771118164, 9.989999771118164},
        {"in below the cap", CanvasZoom::stepIn, 2.0, 2.0 * 1.05},
        {"out floors at 0.1", CanvasZoom::stepOut, 0.104, 0.10000000149011612},
        {"out above the floor", CanvasZoom::stepOut, 0.106, 0.106 * 0.9523809956314903},
        {"out stays at 0.1", CanvasZoom::stepOut, 0.10000000149011612, 0.10000000149011612},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule(c.from), c.expected);
    }
}

TEST(CanvasZoomTest, PageFitsTheSmallerRatioOrFallsBackToOne)
{
    // The window-to-content ratio in each direction is taken and the smaller one kept at 90 %: 800
    // / 400 = 2 and 600 / 100 = 6, so the result is 0.9 × 2.
    EXPECT_DOUBLE_EQ(CanvasZoom::page(800, 600, 400, 100), 0.9 * 2.0);
    // 800 / 100 = 8 and 600 / 600 = 1, so the result is 0.9 × 1.
    EXPECT_DOUBLE_EQ(CanvasZoom::page(800, 600, 100, 600), 0.9 * 1.0);
    // Thinner than 0.1 in either direction, empty, or not a number.
    EXPECT_EQ(CanvasZoom::page(800, 600, 0.05, 10), 1.0);
    EXPECT_EQ(CanvasZoom::page(800, 600, 10, 0.05), 1.0);
    EXPECT_EQ(CanvasZoom::page(800, 600, 0, 0), 1.0);
    EXPECT_EQ(CanvasZoom::page(800, 600, kNaN, 10), 1.0);
}

TEST(CanvasRulerTest, StepFollowsTheDrawingLengthOfHundredPixels)
{
    struct Case
    {
        double zoom;
        double label;
        double tick;
    };
    // At zoom z a hundred pixels span 100 / z units, and the label follows the 1, 2, 5 series near
    // that length with a tick of a tenth: zoom 2.5 gives 40 units, label 50, tick 5. Labels stop
    // at 2000, as zoom 0.001 shows.
    const Case cases[] = {
        {60, 1, 0.1},     {50, 2, 0.2},     {25, 5, 0.5},        {10, 10, 1},
        {5, 20, 2},       {2.5, 50, 5},     {1, 100, 10},        {0.5, 200, 20},
        {0.25, 500, 50},  {0.1, 1000, 100}, {0.05, 2000, 200},   {0.001, 2000, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        const CanvasRuler::Step step = CanvasRuler::step(c.zoom);
        EXPECT_EQ(step.label, c.label);
        EXPECT_DOUBLE_EQ(step.tick, c.tick);
    }
}

TEST(CanvasRulerTest, LabelsSpanTheWindowWithAStepToSpare)
{
    // Zoom 1 on 400 pixels about the origin: -200 .. 200.
    const GridRun run = CanvasRuler::labels(-200, 200, 100, 1, 400);
    // The run starts one step before the first multiple of 100 in the window and ends at 200, so
    // the labels are -300, -200, -100, 0, 100 and 200, six in all.
    EXPECT_EQ(run.at(0), -300);
    EXPECT_EQ(run.at(run.count - 1), 200);
    EXPECT_EQ(run.count, 6);
    EXPECT_EQ(CanvasRuler::labelText(-100), "-100");
    EXPECT_EQ(CanvasRuler::labelText(2000), "2000");
    // Negative zero prints without a sign.
    EXPECT_EQ(CanvasRuler::labelText(-0.0), "0");
}

TEST(CanvasRulerTest, LabelsFarFromTheOriginStayBounded)
{
    // Both ends of the window are the same double there.
    const GridRun run = CanvasRuler::labels(1e300, 1e300, 100, 1, 400);
    // At 1e300 adding a step of 100 leaves the value unchanged, so a loop stepping to the window's
    // end could not finish; the count stays within pixels over step plus 4, here 8.
    EXPECT_LE(run.count, 400 / 100 + 4);
    const GridRun huge = CanvasRuler::labels(-1e300, 1e300, 100, 1, 400);
    // A window 2e300 wide is bounded the same way, by its 400 pixels rather than by its span.
    EXPECT_LE(huge.count, 400 / 100 + 4);
}

TEST(CanvasGridTest, PlanCoversTheWindowFromOneStepBefore)
{
    // 400 × 300 pixels at zoom 1 about (50, 0).
    const GridPlan plan = CanvasGrid::plan(-150, 250, -150, 150, 1, 400, 300, 100, 5);
    // The first main line is -200, the last multiple of 100 below -150.
    EXPECT_EQ(plan.mainX.at(0), -200);
    EXPECT_EQ(plan.mainX.step, 100);
    EXPECT_EQ(plan.mainX.count, 5);  // -200 .. 200
    EXPECT_EQ(plan.mainY.at(0), -200);
    EXPECT_EQ(plan.mainY.count, 4);  // -200 .. 100
    EXPECT_EQ(plan.subX.step, 20);
    EXPECT_EQ(plan.subX.at(0), -200);
    // Sub-lines are 100 / 5 = 20 apart and stop short of the window's end at 250: (240 - -200) /
    // 20 + 1 = 23.
    EXPECT_EQ(plan.subX.count, 23);  // -200 .. 240
    EXPECT_EQ(plan.subY.count, 18);  // -200 .. 140
}

TEST(CanvasGridTest, LevelsTooDenseOnScreenAreLeftOut)
{
    struct Case
    {
        const char* name;
        double zoom;
        double space;
        int subGrids;
        bool main;
        bool sub;
    };
    // A level is dropped when its lines would be less than kMinPixels apart on screen: at zoom
    // 0.05 a space of 100 is 5 px and its fifth, 20, is 1 px, so only the main grid stays. A space
    // of 4 at zoom 1 is exactly 4 px and is kept. A sub-grid count below 1, or a space that is not
    // a positive finite number, removes those levels.
    const Case cases[] = {
        {"main 5 px, sub 1 px", 0.05, 100, 5, true, false},
        {"main 100 px, sub 20 px", 1, 100, 5, true, true},
        {"main 4 px exactly", 1, 4, 1, true, true},
        {"main below 4 px", 0.05, 1, 5, false, false},
        {"no sub-grid count", 1, 100, 0, true, false},
        {"negative sub-grid count", 1, 100, -3, true, false},
        {"space 0", 1, 0, 5, false, false},
        {"negative space", 1, -100, 5, false, false},
        {"NaN space", 1, kNaN, 5, false, false},
        {"infinite space", 1, kInf, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 1000-pixel window spans 1000 / zoom units about the origin.
        const double half = 500 / c.zoom;
        const GridPlan plan = CanvasGrid::plan(-half, half, -half, half, c.zoom, 1000, 1000,
                                               c.space, c.subGrids);
        EXPECT_EQ(plan.mainX.count > 0 && plan.mainY.count > 0, c.main);
        EXPECT_EQ(plan.subX.count > 0 && plan.subY.count > 0, c.sub);
        if (c.main) {
            EXPECT_GE(plan.mainX.step * c.zoom, CanvasGrid::kMinPixels);
        }
    }
}

TEST(CanvasGridTest, PlanFarFromTheOriginStaysBounded)
{
    // Centred at x = 1e300: the window's ends are one double, and a step of
    // 100 no longer changes it.
    const GridPlan plan = CanvasGrid::plan(1e300, 1e300, -500, 500, 1, 1000, 1000, 100, 5);
    // The collapsed x window is bounded by pixels over step plus 4: at most 14 main lines and 54
    // sub-lines.
    EXPECT_LE(plan.mainX.count, 1000 / 100 + 4);
    EXPECT_LE(plan.subX.count, 1000 / 20 + 4);
    // The y run still starts one step below -500 and holds 11 lines, so 500 itself is not among
    // them.
    EXPECT_EQ(plan.mainY.count, 11);  // -600 .. 400
    // A start that overflows plans nothing along that axis.
    const GridPlan overflow = CanvasGrid::plan(-1.7e308, 1.7e308, 0, 1, 1e-307, 1000, 1000, 1e308, 1);
    // A step of 1e308 at zoom 1e-307 is 10 pixels, so no level is dropped for density; along y, 0
    // .. 1 yields one line, while along x the start one step below -1.7e308 lies outside the
    // double range.
    EXPECT_EQ(overflow.mainY.count, 1);
    EXPECT_EQ(overflow.mainX.count, 0);
}

} // namespace
