// SPDX-License-Identifier: GPL-3.0-or-later
// Per-frame cost of the generated signals and of decoding a UDP datagram.
#include "DataSource/DataSourceAuto.h"
#include "DataSource/DataSourceUdp.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Quarn2D;

static void BM_AutoFrame(benchmark::State& state)
{
    DataSourceAuto source;
    for (int i = 0; i < state.range(0); ++i) {
        DsVariable variable;
        variable.setName("v" + std::to_string(i));
        source.addVariable(variable);
        // The type cycles over nine values by index, so v10 gets 1 and every type appears once the
        // count reaches nine.
        source.variables().back().setDsProperty(DataSourceAuto::ParamType, DsValue{"", double(i % 9)});
    }
    double now = 1000.0;
    // The clock is replaced by the local `now`, stepped by 0.01 each iteration, so each calculate
    // sees a new time without reading the system clock.
    source.setClock([&now] { return now; });
    source.startView();
    for (auto _ : state) {
        now += 0.01;
        source.calculate();
        benchmark::DoNotOptimize(source.variables().back().value().number);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AutoFrame)->Arg(10)->Arg(1000);

static void BM_UdpDecode(benchmark::State& state)
{
    DataSourceUdp source;
    source.setDsProperty(DataSourceUdp::SettingSize, DsValue{"", 1400});
    for (int i = 0; i < state.range(0); ++i) {
        DsVariable variable;
        source.addVariable(variable);
        DsVariable& added = source.variables().back();
        // Offsets step by 8 and wrap at 1392, so the largest is 1384 and an 8-byte field ends
        // within the 1400-byte datagram; i = 174 wraps back to 0.
        added.setDsProperty(DataSourceUdp::ParamOffset, DsValue{"", double(i * 8 % 1392)});
        added.setDsProperty(DataSourceUdp::ParamType, DsValue{"", double(i % 10)});
    }
    // Called once, after the size and every variable's offset and type are set, and outside the
    // timed loop.
    source.readSettings();
    // Every byte is the same, so the timing reflects the decoding work rather than particular
    // values.
    const std::vector<char> datagram(1400, '\x11');
    for (auto _ : state) {
        source.decodeDatagram(datagram.data(), datagram.size());
        benchmark::DoNotOptimize(source.variables().back().value().number);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UdpDecode)->Arg(10)->Arg(1000);
