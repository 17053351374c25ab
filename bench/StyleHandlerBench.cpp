// SPDX-License-Identifier: GPL-3.0-or-later
// Reading style sheets built to make the substitutions slow, each close to
// the file size limit. Counter "read": 1 when the sheet was taken, 0 when it
// was refused.
#include "App/StyleHandler.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// A variable named by a long run of ")", the text around it full of ")".
std::string closingRuns(size_t size)
{
    const std::string head = "Variables{";
    const std::string tail = ":x;}";
    const size_t runs = size - head.size() - tail.size();
    return head + std::string(runs / 2, ')') + tail + std::string(runs - runs / 2, ')');
}

// Rules that replace $(a) with itself, then many short rules.
std::string selfReferences()
{
    std::string sheet;
    for (int i = 0; i < 512; ++i)
        sheet += "Variables{a:$(a);}";
    for (int i = 0; i < 519000; ++i)
        sheet += "x}";
    return sheet;
}

// Many variables, none of them referenced, in a text up to the limit.
std::string manyVariables()
{
    std::string sheet = "Variables{";
    for (int i = 0; i < 2000; ++i)
        sheet += "v" + std::to_string(i) + ":1;";
    sheet += "}";
    sheet.resize(StyleHandler::kMaxFileSize, ')');
    return sheet;
}

void readSheet(benchmark::State& state, const std::string& sheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("style.css");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(sheet.data(), qint64(sheet.size())) != qint64(sheet.size())) {
        state.SkipWithError("the sheet could not be written");
        return;
    }
    file.close();
    bool taken = false;
    for (auto _ : state) {
        StyleHandler handler;
        const QString text = handler.readStyle(path);
        taken = !text.isEmpty();
        benchmark::DoNotOptimize(text.size());
    }
    state.counters["read"] = taken ? 1 : 0;
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(sheet.size()));
}

void BM_StyleClosingRuns(benchmark::State& state)
{
    readSheet(state, closingRuns(size_t(state.range(0))));
}
BENCHMARK(BM_StyleClosingRuns)->Arg(90000)->Arg(300000)->Arg(1033014)->Unit(benchmark::kMillisecond);

void BM_StyleSelfReferences(benchmark::State& state)
{
    readSheet(state, selfReferences());
}
BENCHMARK(BM_StyleSelfReferences)->Unit(benchmark::kMillisecond);

void BM_StyleManyVariables(benchmark::State& state)
{
    readSheet(state, manyVariables());
}
BENCHMARK(BM_StyleManyVariables)->Unit(benchmark::kMillisecond);

} // namespace
