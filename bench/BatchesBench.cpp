// SPDX-License-Identifier: GPL-3.0-or-later
// Refilling the fill batch the way the render engine does when it rebuilds a
// view's geometry: many small fans and the selection handles.
#include "OpenGL/GlPolygons.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Quarn2D;

namespace {

// Builds a ten-vertex fan: vertex 0 at (x, y), then vertices 1 to 9 at offsets (i % 3, i / 3), so
// i = 4 lands at (x + 1, y + 1) and i = 9 at (x, y + 3).
std::vector<glmx::vertex3> octagon(float x, float y)
{
    std::vector<glmx::vertex3> fan(10);
    fan[0].vertex = {x, y, 0.0f};
    for (int i = 1; i < 10; ++i)
        fan[size_t(i)].vertex = {x + float(i % 3), y + float(i / 3), 0.0f};
    return fan;
}

void BM_RefillFans(benchmark::State& state)
{
    // Shapes sit on rows of 100 (object 250 starts at (50, 2)) and are built before timing, so the
    // loop measures only the batch's append path.
    const int objects = int(state.range(0));
    std::vector<std::vector<glmx::vertex3>> shapes;
    for (int i = 0; i < objects; ++i)
        shapes.push_back(octagon(float(i % 100), float(i / 100)));
    OpenGL::GlPolygons batch;
    for (auto _ : state) {
        // Clearing first makes each iteration refill the same batch from empty, as a geometry
        // rebuild does.
        batch.clearVertex();
        for (int i = 0; i < objects; ++i)
            batch.addTriangleFan(i, shapes[size_t(i)]);
        benchmark::DoNotOptimize(batch.indices().data());
    }
    // One item is one fan, so the rate reads as fans per second.
    state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_RefillFans)->Arg(1000)->Arg(10000);

void BM_SelectionHandles(benchmark::State& state)
{
    OpenGL::GlPolygons batch;
    const glm::vec4 color(0.0f, 0.5f, 1.0f, 1.0f);
    for (auto _ : state) {
        batch.clearVertex();
        // A hundred handles per iteration, each adding a filled rectangle, its outline and a
        // circle to the one batch.
        for (int i = 0; i < 100; ++i) {
            const glm::vec4 centre{static_cast<float>(i), static_cast<float>(i), 0.0f, 1.0f};
            batch.addRectangle(i, centre, color, 4.0);
            batch.addRectangleLine(i, centre, color, 4.0);
            batch.addCircle(i, centre, color, 4.0, 10);
        }
        benchmark::DoNotOptimize(batch.positions().data());
    }
}
BENCHMARK(BM_SelectionHandles);

} // namespace
