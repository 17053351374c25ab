// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of a calculator run: compiling at start and one frame of evaluation.
#include "DataSource/DataSourceCalculator.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Quarn2D;

namespace {

// Formulas that read other sources' values and each other's results, so the
// compile order is not the list order.
void fill(DataSourceCalculator& source, DataSource::RunValues& table, int count)
{
    for (int i = 0; i < 10; ++i)
        table["in" + std::to_string(i)] = DsValue{"", double(i)};
    for (int i = 0; i < count; ++i) {
        DsVariable variable;
        variable.setName("v" + std::to_string(i));
        source.addVariable(variable);
        const std::string next = "v" + std::to_string((i + 1) % count);
        const std::string in = "in" + std::to_string(i % 10);
        const std::string formula =
            next + " * 0.5 + sin(" + in + " * D2R) * 10 - (" + in + " > 3 ? 1 : 0)";
        source.variables().back().setDsProperty(DataSourceCalculator::ParamFormula, DsValue{formula, 0.0});
    }
    source.setRunValues(&table);
}

void BM_CalculatorFrame(benchmark::State& state)
{
    DataSourceCalculator source;
    DataSource::RunValues table;
    fill(source, table, int(state.range(0)));
    source.startView();
    for (auto _ : state) {
        source.calculate();
        benchmark::DoNotOptimize(source.variables().back().value().number);
    }
    source.stopView();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalculatorFrame)->Arg(1000);

void BM_CalculatorStart(benchmark::State& state)
{
    DataSourceCalculator source;
    DataSource::RunValues table;
    fill(source, table, int(state.range(0)));
    for (auto _ : state) {
        source.startView();
        benchmark::ClobberMemory();
        source.stopView();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalculatorStart)->Arg(1000);

} // namespace
