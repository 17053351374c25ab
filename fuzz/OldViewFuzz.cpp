// SPDX-License-Identifier: GPL-3.0-or-later
// The old binary ".q" importer on any bytes. Whatever part of a file was
// imported must save as a view file that loads again with the same objects
// and sources.
#include "FuzzEnvironment.h"
#include "Resources/ImageContainer.h"
#include "View/View.h"
#include "ViewRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Quarn2D;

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
        QuarnFuzz::expectSavesAndLoadsBack("OldViewFuzz", view, QuarnFuzz::scratchHome() + "/again.q2d");
    }
    // The image store is process-wide: without this every input would stay in it.
    ImageContainer::instance().clear();
    return 0;
}
