// SPDX-License-Identifier: GPL-3.0-or-later
// The ".q2d" view-file loader on whole archive bytes, fonts and images
// included. What loads must save, and what was saved must load again with
// the same objects and sources. A custom mutator mostly mutates the entries
// inside the archive (View.xml above all) and packs them again, so that
// inputs get past the archive's checksums to the element readers.
#include "Resources/FontContainer.h"
#include "FuzzEnvironment.h"
#include "Resources/ImageContainer.h"
#include "Foundation/StandardLocations.h"
#include "View/View.h"
#include "ViewRoundTrip.h"
#include "ZipEntries.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Quarn2D;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// Entries larger than this are left to the plain byte mutator.
constexpr size_t MaxEntryBytes = 1 << 20;

size_t mutateEntries(uint8_t* data, size_t size, size_t maxSize, std::minstd_rand& random)
{
    std::vector<QuarnFuzz::ZipEntry> entries;
    if (!QuarnFuzz::readZipEntries(data, size, MaxEntryBytes, entries) || entries.empty())
        return 0;
    size_t pick = random() % entries.size();
    if (random() % 4 != 0)
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == "View.xml")
                pick = i;
    const unsigned operation = random() % 20;
    if (operation == 0 && entries.size() > 1) {
        entries.erase(entries.begin() + static_cast<long>(pick));
    } else if (operation == 1) {
        // An entry again under a name the loader looks for.
        static const char* const names[] = {"Images/Image0001.png", "Images/Image0002.png", "Fonts/Extra.ttf",
                                            "view.XML", "Fonts/../x.ttf"};
        QuarnFuzz::ZipEntry copy = entries[pick];
        copy.name = names[random() % (sizeof names / sizeof names[0])];
        entries.push_back(copy);
    } else {
        std::string& bytes = entries[pick].bytes;
        const size_t used = bytes.size();
        bytes.resize(used + 64 + used / 8);
        bytes.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(&bytes[0]), used, bytes.size()));
    }
    std::string archive;
    if (!QuarnFuzz::writeStoredZip(entries, archive) || archive.size() > maxSize)
        return 0;
    std::memcpy(data, archive.data(), archive.size());
    return archive.size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuarnFuzz::isolateProcess();
    // As the programs do: fonts a file brings along are found by the rescan.
    FontContainer::instance().addPath(StandardLocations::tempFontPath());
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed)
{
    std::minstd_rand random(seed);
    // Now and then the archive itself: its directory, headers and sizes.
    if (random() % 5 != 0)
        if (const size_t mutated = mutateEntries(data, size, maxSize, random))
            return mutated;
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = QuarnFuzz::writeScratchFile("input.q2d", data, size);
    {
        View view;
        if (view.loadView(path))
            QuarnFuzz::expectSavesAndLoadsBack("ViewFileFuzz", view, QuarnFuzz::scratchHome() + "/again.q2d");
    }
    // Process-wide stores: without this every input would stay in them.
    ImageContainer::instance().clear();
    QuarnFuzz::emptyFolder(StandardLocations::tempFontPath());
    FontContainer::instance().clear();
    return 0;
}
