// SPDX-License-Identifier: GPL-3.0-or-later
// A polygon rebuild as a run-time node action causes it every frame: spline
// sampling, thick line, fill tesselation, edit nodes and box.
#include "Polygon.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Quarn2D;

namespace {

// A closed, filled star of curved points; range(0) points.
void BM_PolygonRebuild(benchmark::State& state)
{
    PropertyPolygon record;
    record.closed = true;
    const int n = static_cast<int>(state.range(0));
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
    Polygon polygon;
    polygon.setPropertyPolygon(record);
    for (auto _ : state) {
        polygon.recalc();
        benchmark::DoNotOptimize(polygon.tessPolygon());
    }
}
BENCHMARK(BM_PolygonRebuild)->Arg(8)->Arg(64);

} // namespace
