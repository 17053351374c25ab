// SPDX-License-Identifier: GPL-3.0-or-later
// Per-frame cost of a running view: every source calculated, every value
// published to the run values, every output link followed.
#include "DataSource/DataSourceAuto.h"
#include "DataSource/DataSourceInt.h"
#include "View/View.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Quarn2D;

// Four sources share the variables (arguments: the variable count and how many
// of the sources are generated signals, the rest internal variables); every
// second variable links to the next one, half of the links by qualified name.
// With no generated signals the time is the view's own share.
static void BM_CalculateRun(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int autoSources = static_cast<int>(state.range(1));
    const int sources = 4;
    const int perSource = count / sources;
    View view;
    double now = 1000.0;
    for (int s = 0; s < sources; ++s) {
        DataSource* source = s < autoSources ? static_cast<DataSource*>(new DataSourceAuto) : new DataSourceInt;
        source->info()->userName = "S" + std::to_string(s);
        if (s < autoSources)
            static_cast<DataSourceAuto*>(source)->setClock([&now] { return now; });
        for (int i = 0; i < perSource; ++i) {
            DsVariable variable;
            variable.setName("v" + std::to_string(s) + "_" + std::to_string(i));
            if (i % 2 == 0) {
                const std::string next = "v" + std::to_string(s) + "_" + std::to_string(i + 1);
                variable.setOutput(i % 4 == 0 ? "S" + std::to_string(s) + "." + next : next);
            }
            source->addVariable(variable);
            if (s < autoSources)
                source->variables().back().setDsProperty(DataSourceAuto::ParamType, DsValue{"", double(i % 9)});
        }
        view.dataSources().append(SmartPtr<DataSource>(source));
    }
    view.startView();
    for (auto _ : state) {
        now += 0.01;
        view.calculateRun();
        benchmark::DoNotOptimize(view.runValues.size());
    }
    view.stopView();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CalculateRun)->Args({1000, 2})->Args({1000, 0});
