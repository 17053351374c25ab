// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageHandler.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Records are compiled-in icons; a header beyond this is corrupt and would
// overflow Qt's int sizes.
constexpr uint32_t kMaxSide = 16384;

} // namespace

// The header is copied out with memcpy because the record need not be aligned for 32-bit reads.
// The third header word is not read: the stride width * 4 assumes four bytes per pixel.
QImage ImageHandler::imageOf(const void* data)
{
    if (!data)
        return QImage();
    uint32_t header[3];
    std::memcpy(header, data, sizeof(header));
    const uint32_t width = header[0];
    const uint32_t height = header[1];
    // For example, a record of 0 x 16 pixels gives a null image, with no message.
    if (width == 0 || height == 0)
        return QImage();
    // For example, a header of 20000 x 10 pixels prints a message and gives a null image.
    if (width > kMaxSide || height > kMaxSide) {
        std::printf("ImageHandler: image record of %ux%u pixels is too large, ignoring it\n",
                    width, height);
        return QImage();
    }
    const auto* pixels = static_cast<const uchar*>(data) + sizeof(header);
    // On little-endian machines ARGB32 keeps each pixel as blue, green, red,
    // alpha: reading red-first bytes this way swaps red and blue, and the
    // swap copies out of the record.
    const QImage wrapped(pixels, int(width), int(height), int(width) * 4, QImage::Format_ARGB32);
    return wrapped.rgbSwapped();
}

// The image is taken by value, so the caller's copy stays as it was. Writing through scanLine
// gives this copy its own pixels. Premultiplied images are accepted as they are, so the operations
// then act on premultiplied bytes.
template <typename Operation>
QImage ImageHandler::transformed(QImage image, Operation operation)
{
    if (image.isNull())
        return image;
    // Other layouts would be read in the wrong byte order or past their rows.
    const QImage::Format format = image.format();
    if (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    // Row by row: a row may be padded beyond its pixels.
    for (int y = 0; y < image.height(); ++y)
        operation(image.scanLine(y), image.width());
    return image;
}

QPixmap* ImageHandler::getPixmap(const void* data)
{
    // The caller owns and deletes the pixmap. An empty or rejected record gives a null pixmap.
    return new QPixmap(QPixmap::fromImage(imageOf(data)));
}

QPixmap* ImageHandler::getPixmap(const void* data, QSize size)
{
    // The image is already swapped once; scaling keeps its colours.
    QImage image = imageOf(data);
    // IgnoreAspectRatio stretches the image, so a 32 x 16 record asked for at 24 x 24 comes out
    // distorted.
    if (!image.isNull() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return new QPixmap(QPixmap::fromImage(image));
}

QPixmap* ImageHandler::getPixmap(const void* data, unsigned int width, unsigned int height)
{
    QImage image = imageOf(data);
    if (!image.isNull()) {
        // Only one of the two sizes is used. A 64 x 32 record with width 16 becomes 16 x 8 and the
        // height is ignored; a square record is scaled to the height.
        image = image.height() < image.width()
            ? image.scaledToWidth(int(width), Qt::SmoothTransformation)
            : image.scaledToHeight(int(height), Qt::SmoothTransformation);
    }
    return new QPixmap(QPixmap::fromImage(image));
}

QPixmap* ImageHandler::getPixmap(const void* data, const QColor& color)
{
    return new QPixmap(QPixmap::fromImage(colorizeImage(imageOf(data), color)));
}

QPixmap* ImageHandler::getPixmapGray(const void* data)
{
    return new QPixmap(QPixmap::fromImage(transformed(imageOf(data), &rgba2grey)));
}

QPixmap* ImageHandler::getPixmapDisabled(const void* data)
{
    return new QPixmap(QPixmap::fromImage(transformed(imageOf(data), &rgba2disabled)));
}

QImage* ImageHandler::getImage(const void* data)
{
    return new QImage(imageOf(data));
}

QImage* ImageHandler::getImage(const void* data, const QColor& color)
{
    // The new image is colorized in place and the caller owns it.
    QImage* image = getImage(data);
    *image = colorizeImage(*image, color);
    return image;
}

QIcon ImageHandler::getIcon(const void* data)
{
    const QImage image = imageOf(data);
    // An empty record gives an empty icon instead of an icon built from a null pixmap.
    if (image.isNull())
        return QIcon();
    return QIcon(QPixmap::fromImage(image));
}

QImage ImageHandler::colorizeImage(const QImage& image, const QColor& color)
{
    // The colour is captured by reference; the lambda is used only during this call.
    return transformed(image, [&color](unsigned char* pixels, int count) {
        multColor(pixels, count, color);
    });
}

void ImageHandler::rgba2grey(unsigned char* pixels, int count)
{
    for (int i = 0; i < count; ++i, pixels += 4) {
        // The three colour bytes are averaged and alpha is kept. For example, 30, 60 and 90 give
        // 60. The sum, at most 765, fits in the int that the bytes promote to.
        const unsigned char grey = static_cast<unsigned char>((pixels[0] + pixels[1] + pixels[2]) / 3);
        pixels[0] = grey;
        pixels[1] = grey;
        pixels[2] = grey;
    }
}

void ImageHandler::rgba2disabled(unsigned char* pixels, int count)
{
    // Alpha is cut to 40 percent and truncated: 255 becomes 102 and 1 becomes 0.
    for (int i = 0; i < count; ++i, pixels += 4)
        pixels[3] = static_cast<unsigned char>(pixels[3] * 0.4);
}

void ImageHandler::multColor(unsigned char* pixels, int count, const QColor& color)
{
    // The factors run from 0 to 1, in the bytes' order blue, green, red, and alpha is left as it
    // is. For example, a red byte of 200 with a red of 0.5 becomes 100.
    const float blue = color.blueF();
    const float green = color.greenF();
    const float red = color.redF();
    for (int i = 0; i < count; ++i, pixels += 4) {
        pixels[0] = static_cast<unsigned char>(pixels[0] * blue);
        pixels[1] = static_cast<unsigned char>(pixels[1] * green);
        pixels[2] = static_cast<unsigned char>(pixels[2] * red);
    }
}
