// SPDX-License-Identifier: GPL-3.0-or-later
// An ellipse rebuild, as a run-time segment action causes it, and the
// run-time hit test over its outer ring.
#include "Model/Ellipse.h"

#include <benchmark/benchmark.h>

using namespace Quarn2D;

namespace {

Ellipse& ringSector(Ellipse& e)
{
    PropertyEllipse record;
    record.width = 200.0;
    record.height = 100.0;
    record.widthInner = 120.0;
    record.heightInner = 60.0;
    record.a1 = 300.0;
    record.a2 = 120.0;
    e.setPropertyEllipse(record);
    e.calcVertexList();
    return e;
}

void BM_EllipseRebuild(benchmark::State& state)
{
    Ellipse e;
    ringSector(e);
    for (auto _ : state) {
        e.recalc();
        benchmark::DoNotOptimize(e.triangleStrip());
    }
}
BENCHMARK(BM_EllipseRebuild);

// A miss just outside the ring tries every triangle of the fan.
void BM_EllipsePickRun(benchmark::State& state)
{
    Ellipse e;
    ringSector(e);
    double fx = 0.0, fy = 0.0, angle = 0.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.pickRun(99.0, 49.0, fx, fy, angle));
}
BENCHMARK(BM_EllipsePickRun);

} // namespace
