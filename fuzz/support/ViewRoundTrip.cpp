// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewRoundTrip.h"

#include "FuzzFailure.h"
#include "View/View.h"

#include <cstddef>
#include <cstdio>

using namespace Quarn2D;

namespace QuarnFuzz {

namespace {

// Counts each object and, through recursion, every object nested in it. For example, two top-level
// objects, one holding three, give 5.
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
    // Both trees are counted in full, so an object dropped at any depth changes the count.
    const size_t objects = countObjects(view.objects());
    const size_t objectsBack = countObjects(back.objects());
    // A load that reports success but brings back fewer or more objects or data sources is a fault
    // too. Only counts are compared, not content.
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
