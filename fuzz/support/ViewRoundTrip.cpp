// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewRoundTrip.h"

#include "View/View.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>

using namespace Quarn2D;

// The sanitizers' own report channel: libFuzzer points it at the output it
// keeps when it closes the target's standard error (-close_fd_mask).
extern "C" void __sanitizer_report_error_summary(const char* summary) __attribute__((weak));

namespace QuarnFuzz {

namespace {

// One line where it is seen, then the end of the run.
[[noreturn]] void fail(const char* line)
{
    if (&__sanitizer_report_error_summary) {
        __sanitizer_report_error_summary(line);
    } else {
        std::fprintf(stderr, "%s\n", line);
        std::fflush(stderr);
    }
    std::abort();
}

size_t countObjects(PtrList<Object>& list)
{
    size_t n = 0;
    for (SmartPtr<Object>& object : list)
        n += 1 + countObjects(object->objects());
    return n;
}

} // namespace

void expectSavesAndLoadsBack(const char* target, View& view, const std::string& path)
{
    // A backup save keeps the view's name: the reload is of the saved copy.
    char line[1024];
    if (!view.saveView(path, true)) {
        std::snprintf(line, sizeof line, "%s: the view did not save to <%s>", target, path.c_str());
        fail(line);
    }
    View back;
    const bool loaded = back.loadView(path);
    const size_t objects = countObjects(view.objects());
    const size_t objectsBack = countObjects(back.objects());
    if (!loaded || objectsBack != objects || back.dataSources().size() != view.dataSources().size()) {
        std::snprintf(line, sizeof line,
                      "%s: the view saved to <%s> did not load back (%s; objects %zu, back %zu; data sources "
                      "%zu, back %zu)",
                      target, path.c_str(), loaded ? "loaded" : "load failed", objects, objectsBack,
                      view.dataSources().size(), back.dataSources().size());
        fail(line);
    }
}

} // namespace QuarnFuzz
