// SPDX-License-Identifier: GPL-3.0-or-later
// The per-frame reads of an action: the mapped value and a threshold lookup.
#include "Model/Actions/Action.h"
#include "DataSource/DsVariable.h"

#include <benchmark/benchmark.h>

using namespace Quarn2D;

namespace {

void BM_ActionValue(benchmark::State& state)
{
    DsVariable variable;
    Action action;
    action.setActionParameter({"x", 0, 10, 0, 100, true});
    action.setVariable(&variable);
    double n = 0.0;
    for (auto _ : state) {
        variable.value().number = n;
        benchmark::DoNotOptimize(action.value());
        n += 0.01;
    }
}
BENCHMARK(BM_ActionValue);

// A table of the given length, looked up at a value past its middle.
void BM_ThresholdLookup(benchmark::State& state)
{
    ActionThreshold table;
    table.values.clear();
    for (int i = 0; i < state.range(0); ++i) {
        ThresholdValue v;
        v.threshold = i;
        table.values.push_back(v);
    }
    const double value = state.range(0) * 0.6;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.getValueAt(value, ThresholdValue()));
}
BENCHMARK(BM_ThresholdLookup)->Arg(4)->Arg(32);

} // namespace
