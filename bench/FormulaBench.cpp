// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/T_Parser.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Values = std::unordered_map<std::string, double>;

double lookup(void* dataSource, const std::string& name)
{
    Values& values = *static_cast<Values*>(dataSource);
    // Looks the name up on every evaluation; operator[] inserts 0.0 for a name not yet in the
    // table.
    return values[name];
}

// With the table in evaluateFrame, a = 12, so the condition is true and the sin branch is the one
// taken.
const char* const typical = "a > 10 ? sin(b * D2R) * 100 + c / 2 : max(a, c) - 3 % 2";

void BM_ParseFormula(benchmark::State& state)
{
    for (auto _ : state) {
        T_Parser parser;
        parser.text = typical;
        parse(&parser);
        benchmark::DoNotOptimize(parser.outputStack);
        cleanup(&parser);
    }
}
BENCHMARK(BM_ParseFormula);

double* bind(void* dataSource, const char* name)
{
    // Returns the address of the table entry. Pointers to unordered_map elements stay valid across
    // rehashing, so a bound slot holds as long as `values` lives.
    return &(*static_cast<Values*>(dataSource))[name];
}

// One frame's worth: every formula evaluated once against a shared table,
// its variables reached by name or, as the calculator source does, bound.
void evaluateFrame(benchmark::State& state, bool bound)
{
    Values values{{"a", 12}, {"b", 30}, {"c", 4}};
    std::vector<T_Parser> parsers(static_cast<size_t>(state.range(0)));
    for (T_Parser& parser : parsers) {
        parser.text = typical;
        parse(&parser);
        if (bound)
            setSlotFunc(&parser, bind);
        else
            setVarFunc(&parser, lookup);
        setDataSource(&parser, &values);
    }
    // Only evaluation is timed; parsing, binding and cleanup happen outside the loop.
    for (auto _ : state) {
        for (T_Parser& parser : parsers)
            benchmark::DoNotOptimize(evaluate(&parser));
    }
    // Each parse is paired with a cleanup, as in BM_ParseFormula.
    for (T_Parser& parser : parsers)
        cleanup(&parser);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_EvaluateFormulas(benchmark::State& state)
{
    evaluateFrame(state, false);
}
BENCHMARK(BM_EvaluateFormulas)->Arg(1)->Arg(1000);

void BM_EvaluateBoundFormulas(benchmark::State& state)
{
    evaluateFrame(state, true);
}
BENCHMARK(BM_EvaluateBoundFormulas)->Arg(1)->Arg(1000);

} // namespace
