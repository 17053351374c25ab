// SPDX-License-Identifier: GPL-3.0-or-later
// One bitmap of the image store: RGBA pixels, their digest, PNG form and texture.
#pragma once

#include "Foundation/Md5Hash.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Quarn2D {

// Pixels are 8-bit RGBA, rows from the top, no padding. The texture is made
// on first use and deleted with the image: both need a current GL context.
class Image
{
public:
    // Largest width or height accepted from pixels or from PNG data, so that
    // every stored image can be written to and read back from a view file.
    static constexpr int MaxSide = 16384;

    Image();
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    unsigned id() const { return mId; }
    // Raises the class-wide counter above id.
    void setId(unsigned id);
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // The pixel bytes, null while the image is empty.
    const unsigned char* data() const { return mData.get(); }
    size_t byteCount() const { return mByteCount; }
    const std::string& fileName() const { return mFileName; }
    void setFileName(const std::string& fileName) { mFileName = fileName; }

    // Copies width * height * 4 bytes. False (image unchanged) for a side
    // outside 0..MaxSide, null pixels with a non-zero size, or no memory.
    // An existing texture is not updated.
    bool setData(const unsigned char* pixels, int width, int height);

    // MD5 of the pixel bytes, computed when the pixels changed.
    Md5Hash hash();

    // The texture name, made on first call; 0 when it cannot be made.
    unsigned getTexture();
    void createTexture();
    // An image without pixels says so once, not at every frame that asks for
    // its texture; new pixels or this call (a new load that refers to the
    // image) let it say so again.
    void reportMissingPixelsAgain() { mMissingPixelsReported = false; }

    // False for an empty image and on any libpng failure, out untouched.
    // Virtual only so that tests can stand in an encoder that fails.
    virtual bool saveToPngBuffer(std::vector<char>& out) const;
    bool saveToPng(const std::string& path) const;
    // Decodes any PNG into RGBA. On failure the image is left 0x0 without pixels.
    bool readFromPngBuffer(const std::vector<char>& in);

    // width * height * 4 in size_t; false when a side is outside 0..MaxSide.
    static bool pixelBytes(long long width, long long height, size_t* bytes);

private:
    void clearPixels();
    void deleteTexture();

    std::string mFileName;
    std::unique_ptr<unsigned char[]> mData;
    size_t mByteCount = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mHashValid = false;
    Md5Hash mHash;
    unsigned mId;
    unsigned mTexture = 0;
    bool mMissingPixelsReported = false;

    static unsigned mImageId;
};

} // namespace Quarn2D
