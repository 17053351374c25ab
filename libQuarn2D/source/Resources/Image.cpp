// SPDX-License-Identifier: GPL-3.0-or-later
#include "Image.h"

#include "Foundation/Md5.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace Quarn2D {

// The id for the next new Image; setId moves it past any id set by hand.
unsigned Image::mImageId = 1;

Image::Image() : mId(mImageId++) {}

Image::~Image()
{
    deleteTexture();
}

void Image::setId(unsigned id)
{
    mId = id;
    // Only a larger id moves the counter, so the constructor never hands out an id at or below one
    // set here.
    if (id >= mImageId)
        mImageId = id + 1;
}

bool Image::pixelBytes(long long width, long long height, size_t* bytes)
{
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide)
        return false;
    const size_t w = static_cast<size_t>(width);
    const size_t h = static_cast<size_t>(height);
    // Dividing instead of computing w * h * 4 avoids overflow; an h of 0 skips the division, and
    // any zero side gives 0 bytes.
    if (h != 0 && w > SIZE_MAX / 4 / h)
        return false;
    *bytes = w * h * 4;
    return true;
}

bool Image::setData(const unsigned char* pixels, int width, int height)
{
    size_t bytes = 0;
    if (!pixelBytes(width, height, &bytes)) {
        std::fprintf(stderr, "Image::setData: size %dx%d outside 0..%d a side, pixels unchanged\n",
                     width, height, MaxSide);
        return false;
    }
    // A 0-byte image may come without pixels and clears the data.
    if (bytes > 0 && !pixels) {
        std::fprintf(stderr, "Image::setData: no pixels for %dx%d, pixels unchanged\n", width, height);
        return false;
    }
    // The copy is made before any member changes, so every failure leaves the old pixels and size.
    std::unique_ptr<unsigned char[]> copy;
    if (bytes > 0) {
        copy.reset(new (std::nothrow) unsigned char[bytes]);
        if (!copy) {
            std::fprintf(stderr, "Image::setData: no memory for %dx%d, pixels unchanged\n", width, height);
            return false;
        }
        std::memcpy(copy.get(), pixels, bytes);
    }
    mData = std::move(copy);
    mByteCount = bytes;
    mWidth = width;
    mHeight = height;
    mHashValid = false;
    mMissingPixelsReported = false;
    return true;
}

void Image::clearPixels()
{
    mData.reset();
    mByteCount = 0;
    mWidth = 0;
    mHeight = 0;
    mHashValid = false;
    mMissingPixelsReported = false;
}

Md5Hash Image::hash()
{
    // Computed once and kept until setData or clearPixels marks it stale.
    if (!mHashValid) {
        // MaxSide keeps the byte count well inside unsigned.
        mHash = Md5().getMd5(mData.get(), static_cast<unsigned>(mByteCount));
        mHashValid = true;
    }
    return mHash;
}

} // namespace Quarn2D
