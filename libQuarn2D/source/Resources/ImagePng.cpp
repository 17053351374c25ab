// SPDX-License-Identifier: GPL-3.0-or-later
// PNG encoding and decoding of images with libpng.
//
// libpng reports errors by longjmp. Every function that calls setjmp below
// keeps only trivially destructible locals, and everything with a destructor
// (buffers, the png structures' guard) lives in its caller, so a jump never
// skips a C++ destructor.
#include "Image.h"

#include "Foundation/MiscFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace Quarn2D {

namespace {

// What an error line names: the failing call and what happens now. libpng
// often gives the reason as a warning just before a generic error, so the
// last warning is kept for the error line.
struct ErrorContext
{
    const char* method;
    const char* outcome;
    char warning[160];
};

void onError(png_structp png, png_const_charp message)
{
    const auto* ctx = static_cast<const ErrorContext*>(png_get_error_ptr(png));
    if (ctx->warning[0])
        std::fprintf(stderr, "Image::%s: %s (%s), %s\n", ctx->method, message, ctx->warning, ctx->outcome);
    else
        std::fprintf(stderr, "Image::%s: %s, %s\n", ctx->method, message, ctx->outcome);
    png_longjmp(png, 1);
}

// Warnings alone do not stop decoding and stay quiet.
void onWarning(png_structp png, png_const_charp message)
{
    auto* ctx = static_cast<ErrorContext*>(png_get_error_ptr(png));
    std::snprintf(ctx->warning, sizeof ctx->warning, "%s", message);
}

struct ReadSource
{
    const char* data;
    size_t size;
    size_t position;
};

void readFromSource(png_structp png, png_bytep out, png_size_t length)
{
    auto* src = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (length > src->size - src->position)
        png_error(png, "Read beyond buffer size");
    std::memcpy(out, src->data + src->position, length);
    src->position += length;
}

void writeToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<char>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->insert(out->end(), reinterpret_cast<const char*>(data),
                    reinterpret_cast<const char*>(data) + length);
    } catch (const std::exception&) {
        grown = false;
    }
    // Raised outside the handler: the jump must not leave a live exception.
    if (!grown)
        png_error(png, "Failed to allocate memory for PNG buffer");
}

void flushNothing(png_structp) {}

struct ReadGuard
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadGuard() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct WriteGuard
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteGuard() { png_destroy_write_struct(&png, &info); }
};

// Reads the header and sets up the conversion of every source to 8-bit RGBA.
bool readHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height, int* passes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !transparency)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return true;
}

bool readRows(png_structp png, unsigned char* pixels, size_t stride, png_uint_32 height, int passes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Interlaced images are read as whole rows once per pass; libpng merges them.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, pixels + y * stride, nullptr);
    return true;
}

bool writeRows(png_structp png, png_infop info, const unsigned char* pixels, png_uint_32 width,
               png_uint_32 height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = size_t(width) * 4;
    for (png_uint_32 y = 0; y < height; ++y)
        png_write_row(png, pixels + y * stride);
    png_write_end(png, nullptr);
    return true;
}

struct WriteMessages
{
    const char* method;
    const char* noWriteStruct;
    const char* noInfoStruct;
};

// Encodes RGBA pixels into out; out is untouched on failure.
bool encode(const unsigned char* pixels, int width, int height, std::vector<char>& out,
            const WriteMessages& messages)
{
    ErrorContext ctx{messages.method, "nothing written", {}};
    WriteGuard guard;
    guard.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx,
                                        onError, onWarning);
    if (!guard.png) {
        std::fputs(messages.noWriteStruct, stderr);
        return false;
    }
    guard.info = png_create_info_struct(guard.png);
    if (!guard.info) {
        std::fputs(messages.noInfoStruct, stderr);
        return false;
    }
    std::vector<char> encoded;
    png_set_write_fn(guard.png, &encoded, writeToBuffer, flushNothing);
    if (!writeRows(guard.png, guard.info, pixels, static_cast<png_uint_32>(width),
                   static_cast<png_uint_32>(height)))
        return false;
    out.swap(encoded);
    return true;
}

} // namespace

bool Image::saveToPngBuffer(std::vector<char>& out) const
{
    if (mWidth == 0 || mHeight == 0) {
        std::fprintf(stderr, "Image::saveToPngBuffer: image %u is empty, nothing written\n", mId);
        return false;
    }
    return encode(mData.get(), mWidth, mHeight, out,
                  {"saveToPngBuffer", "Failed to create PNG write structure\n",
                   "Failed to create PNG info structure\n"});
}

bool Image::saveToPng(const std::string& path) const
{
    if (mWidth == 0 || mHeight == 0) {
        std::fprintf(stderr, "Image::saveToPng: image %u is empty, <%s> not written\n", mId, path.c_str());
        return false;
    }
    std::vector<char> encoded;
    if (!encode(mData.get(), mWidth, mHeight, encoded,
                {"saveToPng", "Failed to create PNG write struct\n", "Failed to create PNG info struct\n"}))
        return false;
    // Written beside the target and renamed over it, so a failed write keeps the old file.
    return Misc::writeFileAtomic(path, std::string(encoded.begin(), encoded.end()));
}

bool Image::readFromPngBuffer(const std::vector<char>& in)
{
    // Whatever goes wrong below, the image ends up empty rather than half-read.
    clearPixels();
    if (in.empty()) {
        std::fprintf(stderr, "Image::readFromPngBuffer: no data, image left empty\n");
        return false;
    }

    ErrorContext ctx{"readFromPngBuffer", "image left empty", {}};
    ReadGuard guard;
    guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &ctx,
                                       onError, onWarning);
    if (!guard.png) {
        std::fputs("Failed to create PNG read struct\n", stderr);
        return false;
    }
    guard.info = png_create_info_struct(guard.png);
    if (!guard.info) {
        std::fputs("Failed to create PNG info struct\n", stderr);
        return false;
    }
    // View files are untrusted: libpng refuses larger headers before any allocation.
    png_set_user_limits(guard.png, MaxSide, MaxSide);
    ReadSource source{in.data(), in.size(), 0};
    png_set_read_fn(guard.png, &source, readFromSource);

    png_uint_32 width = 0, height = 0;
    int passes = 1;
    if (!readHeader(guard.png, guard.info, &width, &height, &passes))
        return false;

    size_t bytes = 0;
    if (!pixelBytes(width, height, &bytes) || bytes == 0) {
        std::fprintf(stderr, "Image::readFromPngBuffer: size %ux%u outside 1..%d a side, image left empty\n",
                     width, height, MaxSide);
        return false;
    }
    const size_t stride = size_t(width) * 4;
    if (png_get_rowbytes(guard.png, guard.info) != stride || png_get_channels(guard.png, guard.info) != 4) {
        std::fprintf(stderr, "Image::readFromPngBuffer: rows did not convert to RGBA, image left empty\n");
        return false;
    }
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[bytes]);
    if (!pixels) {
        std::fputs("Failed to allocate memory for image data\n", stderr);
        return false;
    }
    if (!readRows(guard.png, pixels.get(), stride, height, passes))
        return false;

    mData = std::move(pixels);
    mByteCount = bytes;
    mWidth = static_cast<int>(width);
    mHeight = static_cast<int>(height);
    mHashValid = false;
    return true;
}

} // namespace Quarn2D
