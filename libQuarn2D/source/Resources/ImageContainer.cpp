// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageContainer.h"

#include "Foundation/Md5.h"

#include <cstdio>

namespace Quarn2D {

ImageContainer& ImageContainer::instance()
{
    // The store is built on the first call and is the only one, since the constructor is private.
    static ImageContainer store;
    return store;
}

unsigned ImageContainer::add(const unsigned char* pixels, unsigned width, unsigned height)
{
    size_t bytes = 0;
    // pixelBytes takes long long, so an unsigned side above INT_MAX is rejected here before the
    // casts to int below; for example, 20000x10 fails because 20000 exceeds MaxSide.
    if (!Image::pixelBytes(width, height, &bytes)) {
        std::fprintf(stderr, "ImageContainer::add: size %ux%u exceeds %d a side, image not stored\n",
                     width, height, Image::MaxSide);
        return 0;
    }
    if (bytes > 0 && !pixels) {
        std::fprintf(stderr, "ImageContainer::add: no pixels for %ux%u, image not stored\n", width, height);
        return 0;
    }
    // The digest is taken from the caller's bytes before any copy, so a duplicate costs no
    // allocation. The largest size, 16384 * 16384 * 4 = 1073741824, still fits the unsigned cast.
    const Md5Hash digest = Md5().getMd5(pixels, static_cast<unsigned>(bytes));
    auto found = mByHash.find(digest);
    if (found != mByHash.end()) {
        found->second->reportMissingPixelsAgain();
        return found->second->id();
    }

    SmartPtr<Image> image(new Image());
    // The size and null checks above already passed, so a failure here means only that memory ran
    // out, and nothing is stored.
    if (!image->setData(pixels, static_cast<int>(width), static_cast<int>(height)))
        return 0;
    // Both maps always gain the same image together, so a lookup by digest or by id finds the same
    // object.
    mByHash[digest] = image;
    mById[image->id()] = image;
    return image->id();
}

unsigned ImageContainer::add(SmartPtr<Image> image)
{
    if (image.isNull()) {
        std::fprintf(stderr, "ImageContainer::add: no image, nothing stored\n");
        return 0;
    }
    const Md5Hash digest = image->hash();
    auto found = mByHash.find(digest);
    if (found != mByHash.end()) {
        // The stored copy serves every reference; the caller maps its file id to this one.
        found->second->reportMissingPixelsAgain();
        // The passed image is not stored. setId also raises the class-wide counter, and the caller
        // reads the shared id back.
        image->setId(found->second->id());
        return image->id();
    }
    auto clash = mById.find(image->id());
    // The file's id already names different pixels, so a fresh id above every stored one is taken;
    // with stored ids 1, 2 and 5, the image becomes 6.
    if (clash != mById.end() && clash->second != image)
        image->setId(getMaxId() + 1);
    mByHash[digest] = image;
    mById[image->id()] = image;
    return image->id();
}

SmartPtr<Image> ImageContainer::getImage(unsigned id) const
{
    auto found = mById.find(id);
    return found == mById.end() ? SmartPtr<Image>() : found->second;
}

unsigned ImageContainer::getMaxId() const
{
    // mById is ordered by id, so its last entry holds the largest.
    return mById.empty() ? 0 : mById.rbegin()->first;
}

void ImageContainer::clear()
{
    mByHash.clear();
    mById.clear();
}

} // namespace Quarn2D
