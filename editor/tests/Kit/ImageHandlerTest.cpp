// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// Images, pixmaps and icons from raw image records, and the pixel operations
// behind them.
#include "Kit/ImageHandler.h"

#include "DataSource/DataSourceAuto.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A record: width, height and 4 as 32-bit words, then red, green, blue and
// alpha bytes per pixel, all pixels alike.
std::vector<unsigned char> record(uint32_t width, uint32_t height,
                                  std::vector<unsigned char> rgba = {0, 0, 0, 255})
{
    // The header is copied in host byte order as three 32-bit words: width, height, then the bytes
    // per pixel.
    const uint32_t header[3] = {width, height, 4};
    std::vector<unsigned char> bytes(sizeof(header));
    std::memcpy(bytes.data(), header, sizeof(header));
    // The pixel count is formed in 64 bits so that width times height cannot wrap.
    for (uint64_t i = 0; i < uint64_t(width) * height; ++i)
        bytes.insert(bytes.end(), rgba.begin(), rgba.end());
    return bytes;
}

// The header alone, with no pixels behind it.
std::vector<unsigned char> headerOnly(uint32_t width, uint32_t height)
{
    // record(0, 0) yields the 12-byte header with no pixels. Width and height are then written
    // over its first two words.
    std::vector<unsigned char> bytes = record(0, 0);
    std::memcpy(bytes.data(), &width, sizeof(width));
    std::memcpy(bytes.data() + 4, &height, sizeof(height));
    return bytes;
}

QImage imageOf(QPixmap* pixmap)
{
    // The object returned by the handler is deleted here once it has been converted, so each call
    // site owns nothing.
    const std::unique_ptr<QPixmap> owned(pixmap);
    return owned->toImage();
}

QImage imageOf(QImage* image)
{
    const std::unique_ptr<QImage> owned(image);
    return *owned;
}

std::string rgbaAt(const QImage& image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return QString("%1,%2,%3,%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha()).toStdString();
}

} // namespace

TEST(ImageHandlerTest, PixelOperationsWorkInPlaceOnBlueGreenRedAlpha)
{
    using Bytes = std::vector<unsigned char>;
    struct Case
    {
        const char* name;
        Bytes pixels;
        std::function<void(unsigned char*, int)> operation;
        Bytes expected;
    };
    // mult binds a colour into the same in-place signature the other operations have, so all of
    // them run through one table.
    const auto mult = [](const QColor& color) {
        return [color](unsigned char* p, int n) { ImageHandler::multColor(p, n, color); };
    };
    // Grey is the byte mean rounded down: 10, 20 and 31 give 61 / 3 = 20. Disabled keeps the
    // colour bytes and scales alpha to two fifths, truncated, so 255 gives 102, 128 gives 51 and 1
    // gives 0. A tint scales each byte by component / 255, so 255 by 128 gives 128. A red tint
    // keeps only byte 2, which shows the buffer is blue, green, red, alpha. Alpha is never tinted.
    const Case cases[] = {
        {"grey is the mean rounded down", {10, 20, 31, 77}, &ImageHandler::rgba2grey, {20, 20, 20, 77}},
        {"disabled opaque", {1, 2, 3, 255}, &ImageHandler::rgba2disabled, {1, 2, 3, 102}},
        {"disabled half", {1, 2, 3, 128}, &ImageHandler::rgba2disabled, {1, 2, 3, 51}},
        {"disabled faint", {1, 2, 3, 1}, &ImageHandler::rgba2disabled, {1, 2, 3, 0}},
        {"white times magenta", {255, 255, 255, 200}, mult(QColor(255, 0, 255)), {255, 0, 255, 200}},
        {"white times black", {255, 255, 255, 200}, mult(QColor(0, 0, 0)), {0, 0, 0, 200}},
        {"red scales byte 2", {100, 100, 100, 9}, mult(QColor(255, 0, 0)), {0, 0, 100, 9}},
        {"truncated", {255, 255, 255, 1}, mult(QColor(128, 128, 128)), {128, 128, 128, 1}},
        {"every pixel", {10, 20, 31, 1, 0, 0, 3, 2}, &ImageHandler::rgba2grey, {20, 20, 20, 1, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes pixels = c.pixels;
        // The count is in pixels of four bytes each, not in bytes.
        c.operation(pixels.data(), int(pixels.size() / 4));
        EXPECT_EQ(pixels, c.expected);
        // No count, no change.
        pixels = c.pixels;
        c.operation(pixels.data(), 0);
        c.operation(pixels.data(), -1);
        EXPECT_EQ(pixels, c.pixels);
    }
}

TEST(ImageHandlerTest, RecordsGiveCorrectlyColouredImages)
{
    // Each record is one pixel, so every result, however scaled, must be that one colour
    // throughout.
    const auto red = record(1, 1, {255, 0, 0, 255});
    const auto white = record(1, 1, {255, 255, 255, 255});
    const auto mixed = record(1, 1, {40, 80, 120, 255});
    const auto odd = record(1, 1, {10, 20, 31, 255});
    struct Case
    {
        const char* name;
        std::function<QImage()> make;
        QSize size;
        std::string pixel;
    };
    const Case cases[] = {
        {"pixmap", [&] { return imageOf(ImageHandler::getPixmap(red.data())); }, {1, 1}, "255,0,0,255"},
        {"image", [&] { return imageOf(ImageHandler::getImage(red.data())); }, {1, 1}, "255,0,0,255"},
        {"scaled keeps the colours",
         [&] { return imageOf(ImageHandler::getPixmap(red.data(), QSize(2, 2))); }, {2, 2}, "255,0,0,255"},
        {"the record's size",
         [&] { return imageOf(ImageHandler::getPixmap(red.data(), QSize(1, 1))); }, {1, 1}, "255,0,0,255"},
        {"kept aspect keeps the colours",
         [&] { return imageOf(ImageHandler::getPixmap(red.data(), 3u, 3u)); }, {3, 3}, "255,0,0,255"},
        {"icon", [&] { return ImageHandler::getIcon(red.data()).pixmap(QSize(1, 1)).toImage(); }, {1, 1},
         "255,0,0,255"},
        {"grey", [&] { return imageOf(ImageHandler::getPixmapGray(odd.data())); }, {1, 1}, "20,20,20,255"},
        {"disabled", [&] { return imageOf(ImageHandler::getPixmapDisabled(white.data())); }, {1, 1},
         "255,255,255,102"},
        {"tinted magenta",
         [&] { return imageOf(ImageHandler::getPixmap(white.data(), QColor(255, 0, 255))); }, {1, 1},
         "255,0,255,255"},
        {"tinted black", [&] { return imageOf(ImageHandler::getPixmap(white.data(), QColor(Qt::black))); },
         {1, 1}, "0,0,0,255"},
        {"tinted image keeps red only",
         [&] { return imageOf(ImageHandler::getImage(mixed.data(), QColor(255, 0, 0))); }, {1, 1},
         "40,0,0,255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = c.make();
        ASSERT_EQ(image.size(), c.size);
        // Both corners are checked so that scaled results are seen to be uniform out to their
        // edges.
        EXPECT_EQ(rgbaAt(image, 0, 0), c.pixel);
        EXPECT_EQ(rgbaAt(image, c.size.width() - 1, c.size.height() - 1), c.pixel);
    }
}

TEST(ImageHandlerTest, ScalingFollowsTheSizeOrTheLongerSide)
{
    const auto square = record(16, 16);
    const auto wide = record(16, 8);
    struct Case
    {
        const char* name;
        QPixmap* pixmap;
        QSize size;
    };
    const Case cases[] = {
        {"exact size", ImageHandler::getPixmap(square.data(), QSize(32, 32)), {32, 32}},
        {"exact size ignores the aspect", ImageHandler::getPixmap(square.data(), QSize(8, 4)), {8, 4}},
        {"square goes by the height", ImageHandler::getPixmap(square.data(), 24u, 8u), {8, 8}},
        {"wide goes by the width", ImageHandler::getPixmap(wide.data(), 24u, 8u), {24, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imageOf(c.pixmap).size(), c.size);
    }
}

TEST(ImageHandlerTest, EmptyOrImplausibleRecordsGiveNullResults)
{
    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"width 0", record(0, 16)},
        {"height 0", record(16, 0)},
        // A side this long is refused before any pixel is read.
        {"too large", headerOnly(100000, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const void* data = c.bytes.data();
        // For each bad record, every accessor (pixmap, scaled, tinted, grey, disabled, image and
        // icon) must give a null result.
        EXPECT_TRUE(imageOf(ImageHandler::getPixmap(data)).isNull());
        EXPECT_TRUE(imageOf(ImageHandler::getPixmap(data, QSize(4, 4))).isNull());
        EXPECT_TRUE(imageOf(ImageHandler::getPixmap(data, 4u, 4u)).isNull());
        EXPECT_TRUE(imageOf(ImageHandler::getPixmap(data, QColor(Qt::red))).isNull());
        EXPECT_TRUE(imageOf(ImageHandler::getPixmapGray(data)).isNull());
        EXPECT_TRUE(imageOf(ImageHandler::getPixmapDisabled(data)).isNull());
        EXPECT_TRUE(imageOf(ImageHandler::getImage(data)).isNull());
        EXPECT_TRUE(imageOf(ImageHandler::getImage(data, QColor(Qt::red))).isNull());
        EXPECT_TRUE(ImageHandler::getIcon(data).isNull());
    }
}

TEST(ImageHandlerTest, GeneratedSignalSawPictureIsASixteenPixelPixmap)
{
    Quarn2D::DataSourceAuto source;
    const void* picture = nullptr;
    // The picture is found by entry name among the generator's combo-box entries. entry.data
    // points at a raw record of the kind built above.
    for (const Quarn2D::DsProperty& property : source.info()->parameterProperties) {
        for (const Quarn2D::DsProperty::ComboBoxEntry& entry : property.comboBoxEntries()) {
            if (entry.name == "SAW 1")
                picture = entry.data;
        }
    }
    ASSERT_NE(picture, nullptr);
    const QImage image = imageOf(ImageHandler::getPixmap(picture));
    EXPECT_EQ(image.size(), QSize(16, 16));
    // The first tooth starts at the bottom left; the top left is empty.
    EXPECT_EQ(rgbaAt(image, 0, 15), "32,32,32,255");
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}
