// SPDX-License-Identifier: GPL-3.0-or-later
// The running view of RenderEngineActionsBench without any OpenGL context:
// the library then skips every GL call, so a frame costs what polling, action
// evaluation, the draw walk and the batches' bookkeeping cost. Its own
// program, since the GL handler is process-wide and must never see a context.
#include "support/ActionsScene.h"

#include "Render/RenderEngine.h"

#include <benchmark/benchmark.h>

using namespace Quarn2D;
using namespace QuarnBench;

namespace {

void BM_RenderEngineActionsFrameWithoutGl(benchmark::State& state)
{
    View view;
    loadFonts();
    buildActionsView(view);

    RenderEngine engine;
    engine.setView(&view);
    engine.setWindowSize(kWidth, kHeight, 1.0);
    view.startView();
    engine.startView();
    view.calculateRun();
    engine.setProjectionView();
    engine.render();
    for (auto _ : state) {
        view.calculateRun();
        engine.setProjectionView();
        engine.render();
    }
    view.stopView();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RenderEngineActionsFrameWithoutGl)->Unit(benchmark::kMillisecond);

} // namespace
