// SPDX-License-Identifier: GPL-3.0-or-later
// Frame time of a running view: 10,000 objects, a third of them animated by
// actions bound to 1,000 generated signals, drawn into a 1920x1080 framebuffer object.
#include "support/ActionsScene.h"
#include "support/FrameTarget.h"

#include <benchmark/benchmark.h>

using namespace Quarn2D;
using namespace QuarnBench;

namespace {

void BM_RenderEngineActionsRunFrame(benchmark::State& state)
{
    if (!makeContext()) {
        state.SkipWithError("no OpenGL 3.3 context (run under a display or xvfb-run)");
        return;
    }
    FrameTarget target;
    View view;
    loadFonts();

    buildActionsView(view);

    RenderEngine engine;
    engine.setView(&view);
    engine.setWindowSize(kWidth, kHeight, 1.0);
    view.startView();
    engine.startView();
    // The first frame builds the glyph atlas and every object's geometry.
    view.calculateRun();
    engine.setProjectionView();
    engine.render();
    glFinish();
    for (auto _ : state) {
        view.calculateRun();
        drawFrame(engine);
    }
    view.stopView();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RenderEngineActionsRunFrame)->Unit(benchmark::kMillisecond);

} // namespace
