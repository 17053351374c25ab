// SPDX-License-Identifier: GPL-3.0-or-later
// Building the glyph atlas of the product font: rendering at 160 pixels and
// the distance field, and the measuring part alone. Run from the programs'
// folder ("../fonts/").
#include "Resources/DistanceField.h"
#include "Resources/Font.h"
#include "Foundation/MiscFile.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Quarn2D;

namespace {

const char* const kSans = "../fonts/DejaVuSans.ttf";

bool productFont(benchmark::State& state, std::string& bytes)
{
    if (Misc::readFile(kSans, bytes))
        return true;
    state.SkipWithError("../fonts/DejaVuSans.ttf not found");
    return false;
}

void BM_ProductFontAtlas(benchmark::State& state)
{
    std::string bytes;
    if (!productFont(state, bytes))
        return;
    for (auto _ : state) {
        Font font;
        font.readFont("DejaVuSans.ttf", bytes.data(), static_cast<int>(bytes.size()));
        FontRender& r = font.renderer(80);
        benchmark::DoNotOptimize(r.pixelData().data());
        state.counters["pixels"] = static_cast<double>(r.textureWidth()) * r.textureHeight();
    }
}
BENCHMARK(BM_ProductFontAtlas)->Unit(benchmark::kMillisecond);

// What a text pays when a view loads: the renderer and a measurement, with
// the distance field left for the first draw.
void BM_ProductFontMeasure(benchmark::State& state)
{
    std::string bytes;
    if (!productFont(state, bytes))
        return;
    for (auto _ : state) {
        Font font;
        font.readFont("DejaVuSans.ttf", bytes.data(), static_cast<int>(bytes.size()));
        FontRender& r = font.renderer(80);
        benchmark::DoNotOptimize(r.metrics("Tank 3 level", 0));
    }
}
BENCHMARK(BM_ProductFontMeasure)->Unit(benchmark::kMillisecond);

// The distance field alone, on a square atlas of scattered blocks.
void BM_DistanceField(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<unsigned char> image(static_cast<size_t>(n) * n, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if ((x / 40 + y / 60) % 3 == 0 && x % 40 > 8 && y % 60 > 8)
                image[static_cast<size_t>(y) * n + x] = 255;
    std::vector<unsigned char> out(image.size());
    std::vector<float> scratch(image.size() * 3);
    for (auto _ : state) {
        sdfBuildDistanceFieldFast(out.data(), n, 8.0f, image.data(), n, n, n,
                                  reinterpret_cast<unsigned char*>(scratch.data()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_DistanceField)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

} // namespace
