// SPDX-License-Identifier: GPL-3.0-or-later
// Select All on a large view with the object browser attached the way the
// main window attaches it: each selection notice of the view reaches the
// browser's updateSelection.
#include "Browser/WidgetObjectBrowser.h"
#include "Foundation/Observer.h"
#include "Model/Rectangle.h"
#include "View/View.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

using namespace Quarn2D;

namespace {

// Widgets need an application object; the browser draws no OpenGL, so the
// offscreen platform does unless another one is asked for.
void makeApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "ObjectBrowserBench";
    static char* argv[] = {name, nullptr};
    // Lives as long as the process: every run's widgets need it.
    new QApplication(argc, argv);
}

struct SelectionRelay : Observer
{
    WidgetObjectBrowser* browser = nullptr;
    void update(Model* /*model*/, int code) override
    {
        if (code == NotifySelection)
            browser->updateSelection();
    }
};

} // namespace

// Argument: the number of top-level objects, one browser row each.
static void BM_SelectAllWithBrowser(benchmark::State& state)
{
    makeApplication();
    View view;
    for (int i = 0; i < state.range(0); ++i) {
        Rectangle* r = new Rectangle;
        PropertyObject record = r->propertyObject();
        record.name = "Rectangle " + std::to_string(i);
        record.setChangedProp(PropertyObject::ChangedName);
        r->setPropertyObject(record);
        view.objects().append(SmartPtr<Object>(r));
    }
    WidgetObjectBrowser browser(nullptr, true);
    browser.resize(300, 800);
    browser.show();
    browser.update(&view);
    SelectionRelay relay;
    relay.browser = &browser;
    view.attach(&relay);
    for (auto _ : state) {
        state.PauseTiming();
        view.clearSelection(true);
        state.ResumeTiming();
        view.selectAllObjects();
    }
    view.detach(&relay);
}
BENCHMARK(BM_SelectAllWithBrowser)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
