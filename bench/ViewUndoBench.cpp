// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the whole-drawing snapshots behind every editing command, and of
// one move drag over a large selection.
#include "Model/Rectangle.h"
#include "View/View.h"

#include <benchmark/benchmark.h>

using namespace Quarn2D;

namespace {

// A grid of rectangles 20 units apart, every second one selected.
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
        r->setSelected(i % 2 == 0);
        view.objects().append(SmartPtr<Object>(r));
    }
    view.calcSticky();
}

} // namespace

// Argument: the number of top-level objects. One registration and its undo:
// three deep copies of the drawing.
static void BM_RegisterAndUndo(benchmark::State& state)
{
    View view;
    fill(view, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        view.registerUndo("Edit");
        view.undo();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegisterAndUndo)->Arg(16)->Arg(256)->Arg(2048);

// One drag movement of half the drawing, computed from the press.
static void BM_MoveDragStep(benchmark::State& state)
{
    View view;
    fill(view, static_cast<int>(state.range(0)));
    const double x = view.getSelectionX();
    const double y = view.getSelectionY();
    view.editMoveResize(0, 9, x, y);
    double offset = 0.0;
    for (auto _ : state) {
        offset += 0.25;
        view.editMoveResize(1, 9, x + offset, y);
    }
}
BENCHMARK(BM_MoveDragStep)->Arg(16)->Arg(256)->Arg(2048);
