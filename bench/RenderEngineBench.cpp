// SPDX-License-Identifier: GPL-3.0-or-later
// Frame time of the render engine: 10,000 objects into a 1920x1080 framebuffer object.
#include "support/FrameTarget.h"

#include "View/View.h"

#include <benchmark/benchmark.h>

using namespace Quarn2D;
using namespace QuarnBench;

namespace {

void fill(View& view)
{
    loadFonts();
    for (int i = 0; i < kObjects; ++i)
        view.objects().append(SmartPtr<Object>(gridObject(i, 2.0)));
}

void frames(benchmark::State& state, bool run)
{
    if (!makeContext()) {
        state.SkipWithError("no OpenGL 3.3 context (run under a display or xvfb-run)");
        return;
    }
    FrameTarget target;
    View view;
    fill(view);
    RenderEngine engine;
    engine.setView(&view);
    engine.setWindowSize(kWidth, kHeight, 1.0);
    if (run) {
        view.startView();
        engine.startView();
    }
    // The first frame builds the glyph atlas and every object's geometry.
    engine.setProjectionView();
    engine.render();
    glFinish();
    for (auto _ : state)
        drawFrame(engine);
    if (run)
        view.stopView();
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// Edit mode: every frame rebuilds all batches.
void BM_RenderEngineEditFrame(benchmark::State& state)
{
    frames(state, false);
}
BENCHMARK(BM_RenderEngineEditFrame)->Unit(benchmark::kMillisecond);

// Run mode: the batches stay; only the draw walk runs.
void BM_RenderEngineRunFrame(benchmark::State& state)
{
    frames(state, true);
}
BENCHMARK(BM_RenderEngineRunFrame)->Unit(benchmark::kMillisecond);

} // namespace
