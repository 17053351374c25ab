// SPDX-License-Identifier: GPL-3.0-or-later
// A polygon rebuild as a run-time node action causes it every frame: spline
// sampling, thick line, fill tesselation, edit nodes and box; and the
// run-time hit test over the line and fill triangles.
#include "Model/Polygon.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Quarn2D;

namespace {

// A closed star of curved points; n points.
PropertyPolygon star(int n)
{
    PropertyPolygon record;
    record.closed = true;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const float r = i % 2 == 0 ? 200.0f : 120.0f;
        PropertyPolygon::Point p;
        p.type = 2;
        p.position = glm::vec3(r * std::sin(a), r * std::cos(a), 0.0f);
        p.controlIn = glm::vec3(-10.0f * std::cos(a), 10.0f * std::sin(a), 0.0f);
        p.controlOut = -p.controlIn;
        record.points.push_back(p);
    }
    return record;
}

void BM_PolygonRebuild(benchmark::State& state)
{
    Polygon polygon;
    polygon.setPropertyPolygon(star(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        polygon.recalc();
        benchmark::DoNotOptimize(polygon.tessPolygon());
    }
}
BENCHMARK(BM_PolygonRebuild)->Arg(8)->Arg(64);


// A run-time hit test in the star's middle, which lies in the fill but not
// on the line: every line triangle is tried before the fill.
void BM_PolygonPickRun(benchmark::State& state)
{
    Polygon polygon;
    PropertyFill fill;
    fill.setFillType(PropertyFill::FillSolid);
    polygon.setPropertyFill(fill);
    polygon.setPropertyPolygon(star(static_cast<int>(state.range(0))));
    polygon.calcVertexList();
    double fx = 0.0, fy = 0.0, angle = 0.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(polygon.pickRun(3.0, 2.0, fx, fy, angle));
}
BENCHMARK(BM_PolygonPickRun)->Arg(8)->Arg(64);

} // namespace
