// SPDX-License-Identifier: GPL-3.0-or-later
// PNG decoding of the image store: any bytes as the PNG of a view file's
// image. What decodes must survive the store and an encode and decode
// round trip pixel for pixel.
#include "FuzzEnvironment.h"
#include "Resources/Image.h"
#include "Resources/ImageContainer.h"
#include "Foundation/SmartPtr.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace Quarn2D;

namespace {

// Round trips above this many pixel bytes would slow every run down for
// little: the encoder sees the same rows at any size.
constexpr size_t MaxRoundTripBytes = 1 << 20;

void checkDecoded(const Image& image)
{
    size_t bytes = 0;
    if (!Image::pixelBytes(image.width(), image.height(), &bytes) || bytes == 0 ||
        bytes != image.byteCount() || !image.data())
        __builtin_trap();
}

void roundTrip(const Image& image)
{
    if (image.byteCount() > MaxRoundTripBytes)
        return;
    std::vector<char> png;
    if (!image.saveToPngBuffer(png))
        __builtin_trap();
    Image back;
    if (!back.readFromPngBuffer(png) || back.width() != image.width() || back.height() != image.height() ||
        std::memcmp(back.data(), image.data(), image.byteCount()) != 0)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuarnFuzz::isolateProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<char> in(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    SmartPtr<Image> image(new Image());
    if (image->readFromPngBuffer(in)) {
        checkDecoded(*image);
        roundTrip(*image);
        ImageContainer& store = ImageContainer::instance();
        const unsigned id = store.add(image);
        if (id == 0 || store.getImage(id).isNull() ||
            store.add(image->data(), unsigned(image->width()), unsigned(image->height())) != id)
            __builtin_trap();
    } else if (image->width() != 0 || image->height() != 0 || image->data() || image->byteCount() != 0) {
        // A failed read leaves the image empty, never half-read.
        __builtin_trap();
    }
    // The store is process-wide: without this every input would stay in it.
    ImageContainer::instance().clear();
    return 0;
}
