// SPDX-License-Identifier: GPL-3.0-or-later
// The old binary ".q" importer on any bytes. Whatever part of a file was
// imported must save as a view file that loads again with the same objects
// and sources.
#include "FuzzEnvironment.h"
#include "Resources/ImageContainer.h"
#include "View/View.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quarn2D;

namespace {

size_t countObjects(PtrList<Object>& list)
{
    size_t n = 0;
    for (SmartPtr<Object>& object : list)
        n += 1 + countObjects(object->objects());
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuarnFuzz::isolateProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = QuarnFuzz::writeScratchFile("input.q", data, size);
    {
        View view;
        // A failed import keeps what was read before the fault: that too is saved.
        view.loadView(path);
        const std::string again = QuarnFuzz::scratchHome() + "/again.q2d";
        if (view.saveView(again, true)) {
            View back;
            if (!back.loadView(again) || countObjects(back.objects()) != countObjects(view.objects()) ||
                back.dataSources().size() != view.dataSources().size())
                __builtin_trap();
        }
    }
    // The image store is process-wide: without this every input would stay in it.
    ImageContainer::instance().clear();
    return 0;
}
