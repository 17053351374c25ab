// SPDX-License-Identifier: GPL-3.0-or-later
// Fill tesselation and thick-line triangulation of a 10,000-point outline.
#include "OpenGL/Tesselator.h"
#include "Model/Polyline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Quarn2D;

namespace {

constexpr int kPoints = 10000;

// A wavy ring: concave everywhere along its rim, like a traced outline.
std::vector<glm::vec2> wavyRing()
{
    std::vector<glm::vec2> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2.0 * M_PI * i / kPoints;
        // The radius swings by 40 around 1000 with 200 waves per turn, so each wave spans 50 of
        // the 10,000 points; at i = 12 the sine is near 1 and r is about 1040.
        const double r = 1000.0 + 40.0 * std::sin(a * 200.0);
        points.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
    }
    return points;
}

void BM_Tesselate(benchmark::State& state)
{
    std::vector<glmx::vertex3> outline;
    // The outline is converted to vertices once, before timing.
    for (const glm::vec2& p : wavyRing()) {
        glmx::vertex3 v;
        v.vertex = glm::vec3(p, 0.0f);
        outline.push_back(v);
    }
    OpenGL::Tesselator tess;
    tess.setOutline(outline);
    for (auto _ : state) {
        // The result is a local and is destroyed each iteration, so its release is part of the
        // measured time.
        OpenGL::Tesselator::TessPolygon result = tess.tesselate();
        benchmark::DoNotOptimize(result.objects.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_Tesselate)->Unit(benchmark::kMillisecond);

// Argument: the joint style (0 miter, 1 bevel, 2 round).
void BM_ThickLine(benchmark::State& state)
{
    const std::vector<glm::vec2> points = wavyRing();
    Polyline line;
    line.setLinewidth(6.0f);
    // The argument 0, 1 or 2 is cast directly to the joint style enum.
    line.setJointStyle(static_cast<PropertyLine::EJointStyle>(state.range(0)));
    line.setCapStyle(PropertyLine::CapRound);
    line.setClosedLine(true);
    for (auto _ : state) {
        // Each iteration triangulates the same points again.
        line.createTrianglesFromLine(points);
        benchmark::DoNotOptimize(line.triangles().data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    // Counted after the loop from the last iteration's output, at three vertices per triangle.
    state.counters["triangles"] = static_cast<double>(line.triangles().size() / 3);
}
BENCHMARK(BM_ThickLine)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
