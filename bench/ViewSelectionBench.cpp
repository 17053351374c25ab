// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the editing paths that run on every mouse move or click: snapping
// a dragged handle and a click selection on a crowded drawing.
#include "Model/Rectangle.h"
#include "View/View.h"

#include <benchmark/benchmark.h>

using namespace Quarn2D;

namespace {

// A grid of rectangles 20 units apart, the first one selected, with helper
// lines every 50 units in both directions.
void fill(View& view, int objects)
{
    for (int i = 0; i < objects; ++i) {
        Rectangle* r = new Rectangle;
        PropertyObject place;
        place.x = (i % 32) * 20.0;
        place.y = (i / 32) * 20.0;
        place.setChangedProp(PropertyObject::ChangedX | PropertyObject::ChangedY);
        r->setPropertyObject(place);
        r->calcVertexList();
        view.objects().append(SmartPtr<Object>(r));
    }
    for (int i = 0; i < 20; ++i) {
        view.addVerticalHelper(i * 50.0);
        view.addHorizontalHelper(i * 50.0);
    }
    view.selectObject(view.objects().front(), true);
}

} // namespace

// Argument: the number of top-level objects; grid, helper and object snapping on.
static void BM_CalcSnap(benchmark::State& state)
{
    View view;
    fill(view, static_cast<int>(state.range(0)));
    Workspace& w = view.data()->mWorkspace;
    w.setAlignGrid(true);
    w.setAlignHelper(true);
    w.setAlignObject(true);
    double x = 0.0;
    double y = 0.0;
    double step = 0.0;
    for (auto _ : state) {
        step += 0.37;
        view.calcSnap(123.4 + step, 87.6, 9, false, false, &x, &y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_CalcSnap)->Arg(16)->Arg(256)->Arg(2048);

// A cycling click at a point that no object covers walks the whole list.
static void BM_ClickSelection(benchmark::State& state)
{
    View view;
    fill(view, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.selectObject(-1000.0, -1000.0, true, true));
}
BENCHMARK(BM_ClickSelection)->Arg(16)->Arg(256)->Arg(2048);

BENCHMARK_MAIN();
