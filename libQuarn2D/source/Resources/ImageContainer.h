// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide image store, keyed by id and by pixel digest.
#pragma once

#include "Image.h"
#include "Foundation/Md5Hash.h"
#include "Foundation/SmartPtr.h"

#include <cstddef>
#include <map>

namespace Quarn2D {

// Equal bitmaps are stored once, so every reference to them shares one id.
class ImageContainer
{
public:
    static ImageContainer& instance();

    ImageContainer(const ImageContainer&) = delete;
    ImageContainer& operator=(const ImageContainer&) = delete;

    // New pixels (width * height RGBA bytes): the id of an equal stored image
    // or of a new one; 0 when a side exceeds Image::MaxSide or the pixels are missing.
    unsigned add(const unsigned char* pixels, unsigned width, unsigned height);
    // An image read from a view file, carrying that file's id. Returns the id
    // it is stored or known under; 0 for a null handle.
    unsigned add(SmartPtr<Image> image);

    // Null handle when no image has this id.
    SmartPtr<Image> getImage(unsigned id) const;
    // Largest stored id, 0 when empty.
    unsigned getMaxId() const;
    size_t size() const { return mById.size(); }
    // Releases every stored image; textures go with them, so a context must
    // be current when any was drawn.
    void clear();

private:
    ImageContainer() = default;

    std::map<Md5Hash, SmartPtr<Image>> mByHash;
    std::map<unsigned, SmartPtr<Image>> mById;
};

} // namespace Quarn2D
