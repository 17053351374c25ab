// SPDX-License-Identifier: GPL-3.0-or-later
// Rebuilding a rounded rectangle's rim, line and contour, and a group's
// re-centring over many children.
#include "Model/Group.h"
#include "Model/Rectangle.h"

#include <benchmark/benchmark.h>

using namespace Quarn2D;

namespace {

void BM_RectangleRebuild(benchmark::State& state)
{
    Rectangle r;
    PropertyLine line;
    line.setLineType(PropertyLine::LineSolid);
    line.setLineWidth(2.0);
    line.setJointStyle(static_cast<PropertyLine::EJointStyle>(state.range(0)));
    r.setPropertyLine(line);
    PropertyRectangle rect;
    rect.width = 100.0;
    rect.height = 50.0;
    // Radii at or below 1 keep the joint style on all 84 corners of the rim.
    rect.radiusX = rect.radiusY = 1.0;
    r.setPropertyRectangle(rect);
    for (auto _ : state) {
        r.calcVertexList();
        benchmark::DoNotOptimize(r.width());
    }
}
BENCHMARK(BM_RectangleRebuild)->Arg(PropertyLine::JointMiter)->Arg(PropertyLine::JointBevel)
    ->Arg(PropertyLine::JointRound);

void BM_GroupRecalc(benchmark::State& state)
{
    Group g;
    for (int i = 0; i < state.range(0); ++i) {
        Rectangle* r = new Rectangle;
        r->moveTo(i * 3.0, (i % 17) * 5.0);
        r->calcVertexList();
        g.objects().append(SmartPtr<Object>(r));
    }
    for (auto _ : state) {
        g.recalcGroup();
        benchmark::DoNotOptimize(g.x());
    }
}
BENCHMARK(BM_GroupRecalc)->Arg(1000);

} // namespace
