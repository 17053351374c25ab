// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and loading a view file of 10,000 objects.
#include "Model/Ellipse.h"
#include "Model/Group.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "View/View.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Quarn2D;

namespace {

const int kObjects = 10000;

std::string benchFile()
{
    return QuarnTest::programFolder().file("bench.q2d");
}

SmartPtr<Action> rotation(int i)
{
    SmartPtr<Action> action(new Action);
    action->setType(ActionRotate);
    ActionParameter p;
    p.variable = "Signals.v" + std::to_string(i % 50);
    p.output2 = 360;
    action->setActionParameter(p);
    return action;
}

SmartPtr<Object> makeObject(int kind)
{
    if (kind == 0)
        return SmartPtr<Object>(new Rectangle);
    if (kind == 1)
        return SmartPtr<Object>(new Ellipse);
    SmartPtr<Object> object(new Polygon);
    PropertyPolygon polygon;
    for (int k = 0; k < 6; ++k) {
        PropertyPolygon::Point point;
        point.position = glm::vec3(float(k * 10), float((k % 2) * 15), 0.0f);
        polygon.points.push_back(point);
    }
    object->setPropertyPolygon(polygon);
    return object;
}

// Rectangles, ellipses and polygons in groups of ten, every fourth object
// with an action: the mix of a large process display.
void fill(View& view)
{
    for (int g = 0; g < kObjects / 10; ++g) {
        view.objects().append(SmartPtr<Object>(new Group));
        Group& group = static_cast<Group&>(*view.objects().back());
        for (int i = 0; i < 9; ++i) {
            const int n = g * 10 + i;
            group.objects().append(makeObject(i % 3));
            Object& object = *group.objects().back();
            object.moveTo(n % 100 * 20.0, n / 100 * 20.0);
            if (n % 4 == 0)
                object.actions().append(rotation(n));
        }
        group.recalcGroup();
    }
}

void BM_SaveView(benchmark::State& state)
{
    View view;
    fill(view);
    for (auto _ : state) {
        if (!view.saveView(benchFile(), false))
            state.SkipWithError("the view file cannot be written");
    }
    struct stat st;
    if (stat(benchFile().c_str(), &st) == 0)
        state.counters["fileBytes"] = double(st.st_size);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SaveView)->Unit(benchmark::kMillisecond);

bool writeBenchFile()
{
    View view;
    fill(view);
    return view.saveView(benchFile(), false);
}

// The loader program beside this one.
std::string loadOnceProgram()
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "ViewLoadOnce";
    const std::string path(self, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + "ViewLoadOnce";
}

// One load in a process started afresh with exec, so that nothing this
// process set up (font store, atlases, allocator) is inherited: the wall
// milliseconds of the load, the processor milliseconds of the process and
// its peak resident kilobytes; false when the program failed.
bool loadInFreshProcess(double& ms, double& cpuMs, double& peakKb)
{
    const std::string command = "'" + loadOnceProgram() + "' '" + benchFile() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    // The figures are the last line; the loader prints lines of its own.
    bool read = false;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        long peak = 0;
        if (std::sscanf(line, "%lf %lf %ld", &ms, &cpuMs, &peak) == 3) {
            peakKb = double(peak);
            read = true;
        }
    }
    return pclose(pipe) == 0 && read;
}

void BM_LoadViewFirstInProcess(benchmark::State& state)
{
    if (!writeBenchFile()) {
        state.SkipWithError("the view file cannot be written");
        return;
    }
    double peakKb = 0.0;
    double cpuMs = 0.0;
    for (auto _ : state) {
        double ms = 0.0;
        double cpu = 0.0;
        if (!loadInFreshProcess(ms, cpu, peakKb)) {
            state.SkipWithError("the view file cannot be read in a fresh process");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        cpuMs += cpu;
    }
    state.counters["peakKB"] = peakKb;
    state.counters["processCpuMs"] = cpuMs / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LoadViewFirstInProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LoadView(benchmark::State& state)
{
    if (!writeBenchFile()) {
        state.SkipWithError("the view file cannot be written");
        return;
    }
    for (auto _ : state) {
        View view;
        if (!view.loadView(benchFile()))
            state.SkipWithError("the view file cannot be read");
        benchmark::DoNotOptimize(view.objects().size());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LoadView)->Unit(benchmark::kMillisecond);

} // namespace
