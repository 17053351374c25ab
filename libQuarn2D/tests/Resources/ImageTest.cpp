// SPDX-License-Identifier: GPL-3.0-or-later
#include "Resources/Image.h"
#include "Resources/ImageContainer.h"
#include "Foundation/Md5.h"
#include "Foundation/MiscFile.h"
#include "support/PngFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Quarn2D;

namespace {

using QuarnTest::makePng;
using QuarnTest::pngChunk;

// Splits each value into four bytes, most significant first, so 0x11223344 gives 0x11, 0x22, 0x33,
// 0x44 as R, G, B, A.
std::vector<unsigned char> rgba(std::initializer_list<unsigned> pixels)
{
    std::vector<unsigned char> out;
    for (unsigned p : pixels)
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>(p >> shift));
    return out;
}

// Copies exactly byteCount bytes from the image's data.
std::vector<unsigned char> pixelsOf(const Image& image)
{
    return std::vector<unsigned char>(image.data(), image.data() + image.byteCount());
}

// Every test starts from and leaves an empty process-wide store.
class ImageStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { store.clear(); }
    void TearDown() override { store.clear(); }
    ImageContainer& store = ImageContainer::instance();
};

// Pixels first, then the id, as an image read from a file would arrive; the result of setData is
// not checked.
SmartPtr<Image> imageWith(const std::vector<unsigned char>& pixels, int width, int height, unsigned id)
{
    SmartPtr<Image> image(new Image());
    image->setData(pixels.data(), width, height);
    image->setId(id);
    return image;
}

} // namespace

TEST_F(ImageStoreTest, SamePixelsAddedTwiceShareOneId)
{
    const auto red = rgba({0xff0000ff, 0xff0000ff});
    const auto blue = rgba({0x0000ffff, 0x0000ffff});
    const unsigned first = store.add(red.data(), 2, 1);
    ASSERT_NE(first, 0u);
    // Equal pixels give back the first id and store nothing new.
    EXPECT_EQ(store.add(red.data(), 2, 1), first);
    EXPECT_EQ(store.size(), 1u);
    const unsigned other = store.add(blue.data(), 2, 1);
    EXPECT_NE(other, first);
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.getMaxId(), std::max(first, other));
    EXPECT_EQ(pixelsOf(*store.getImage(first)), red);
}

TEST_F(ImageStoreTest, FileImagesAreRenumberedOnClashAndMergedOnEqualPixels)
{
    const auto stored = rgba({0x11223344});
    const auto different = rgba({0x55667788});
    const unsigned storedId = store.add(stored.data(), 1, 1);

    // Same id as a stored image but other pixels: max + 1.
    SmartPtr<Image> clash = imageWith(different, 1, 1, storedId);
    const unsigned maxBefore = store.getMaxId();
    const unsigned clashId = store.add(clash);
    // The clashing id is replaced by the highest id plus one.
    EXPECT_EQ(clashId, maxBefore + 1);
    // add writes the new id into the given image and stores that very object.
    EXPECT_EQ(clash->id(), clashId);
    EXPECT_EQ(store.getImage(clashId), clash);
    EXPECT_EQ(pixelsOf(*store.getImage(storedId)), stored);

    // Same pixels as a stored image under another id: the stored image's id, nothing stored.
    SmartPtr<Image> duplicate = imageWith(stored, 1, 1, clashId + 40);
    const size_t sizeBefore = store.size();
    EXPECT_EQ(store.add(duplicate), storedId);
    // The duplicate takes the stored image's id while the store keeps its own object.
    EXPECT_EQ(duplicate->id(), storedId);
    EXPECT_EQ(store.size(), sizeBefore);
    EXPECT_NE(store.getImage(storedId), duplicate);

    // A free id is kept as it is.
    SmartPtr<Image> free = imageWith(rgba({0x01020304}), 1, 1, clashId + 50);
    // An id no image holds is kept and raises the maximum.
    EXPECT_EQ(store.add(free), clashId + 50);
    EXPECT_EQ(store.getMaxId(), clashId + 50);
    // New images never collide with ids set from a file.
    EXPECT_GT(Image().id(), clashId + 50);

    // A null pointer is refused with id 0.
    EXPECT_EQ(store.add(SmartPtr<Image>()), 0u);
}

TEST_F(ImageStoreTest, LookupOfUnknownIdAddsNothing)
{
    const auto pixels = rgba({0xabcdef01});
    const unsigned id = store.add(pixels.data(), 1, 1);
    EXPECT_TRUE(store.getImage(id + 1000).isNull());
    // Id 0 is never an image.
    EXPECT_TRUE(store.getImage(0).isNull());
    EXPECT_EQ(store.getMaxId(), id);
    EXPECT_EQ(store.size(), 1u);
}

TEST_F(ImageStoreTest, SizesBeyondTheLimitAreRefused)
{
    // Big enough for (MaxSide + 1) × 1, and for 1 × (MaxSide + 1), which needs the same byte
    // count.
    const std::vector<unsigned char> wide(size_t(Image::MaxSide + 1) * 4, 0x80);
    EXPECT_EQ(store.add(wide.data(), Image::MaxSide + 1, 1), 0u);
    EXPECT_EQ(store.add(wide.data(), 1, Image::MaxSide + 1), 0u);
    // Null pixels with a non-zero size are refused, unlike the 0 × 0 case used further down.
    EXPECT_EQ(store.add(nullptr, 2, 2), 0u);
    EXPECT_EQ(store.size(), 0u);
    // Exactly MaxSide is allowed.
    EXPECT_NE(store.add(wide.data(), Image::MaxSide, 1), 0u);

    Image image;
    const auto pixel = rgba({0xff00ff00});
    ASSERT_TRUE(image.setData(pixel.data(), 1, 1));
    // A refused setData leaves the earlier pixels in place.
    EXPECT_FALSE(image.setData(pixel.data(), -1, 1));
    EXPECT_FALSE(image.setData(wide.data(), Image::MaxSide + 1, 1));
    EXPECT_EQ(image.width(), 1);
    EXPECT_EQ(pixelsOf(image), pixel);
}

TEST_F(ImageStoreTest, MissingPixelsAreReportedOnceUntilTheImageIsLoadedAgain)
{
    // No texture call reaches OpenGL while the image has no pixels.
    const unsigned id = store.add(nullptr, 0, 0);
    ASSERT_NE(id, 0u);
    Image& image = *store.getImage(id);
    // The exact message expected on stderr, with the image's id in it.
    const std::string line = "Image::createTexture: image " + std::to_string(id) + " has no pixels, no texture made\n";
    const std::vector<char> notPng(16, 'x');
    const auto pixel = rgba({0x01020304});
    struct Step
    {
        const char* name;
        std::function<void()> before;
        // How many times the message must show over the three frames after before() runs: 1 or 0.
        int expected;
    };
    const Step steps[] = {
        {"frames after the first", [] {}, 1},
        {"more frames", [] {}, 0},
        {"the image added again, as by another load", [&] { EXPECT_EQ(store.add(nullptr, 0, 0), id); }, 1},
        {"a PNG that does not read", [&] { EXPECT_FALSE(image.readFromPngBuffer(notPng)); }, 1},
        {"pixels that come and go", [&] {
             EXPECT_TRUE(image.setData(pixel.data(), 1, 1));
             EXPECT_TRUE(image.setData(nullptr, 0, 0));
         }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Re-adding, a failed PNG read and pixels set and then cleared each let the message come
        // once more.
        step.before();
        // Captures stderr through gtest's internal API, so only the message from these three
        // frames is compared.
        testing::internal::CaptureStderr();
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_EQ(image.getTexture(), 0u);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors, step.expected == 1 ? line : std::string()) << errors;
    }
}

TEST(ImageTest, HashFollowsThePixels)
{
    Image image;
    const auto a = rgba({0x10203040, 0x50607080});
    const auto b = rgba({0x10203040, 0x50607081});
    image.setData(a.data(), 2, 1);
    EXPECT_EQ(image.hash(), Md5().getMd5(a.data(), 8));
    // The same 8 bytes as a 1 × 2 image hash the same as the bytes alone, so the size is not
    // hashed.
    image.setData(b.data(), 1, 2);
    EXPECT_EQ(image.hash(), Md5().getMd5(b.data(), 8));
    EXPECT_NE(Md5().getMd5(a.data(), 8), Md5().getMd5(b.data(), 8));
}

TEST(ImageTest, SetIdRaisesTheCounter)
{
    Image first;
    Image second;
    EXPECT_EQ(second.id(), first.id() + 1);
    // Raising an id moves the counter, so the next new image gets that id plus one.
    second.setId(second.id() + 100);
    EXPECT_EQ(Image().id(), second.id() + 1);
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel)
{
    // Odd width and every byte value in every channel, alpha included.
    const int width = 7, height = 37;
    std::vector<unsigned char> pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 37 + i / 4) & 0xff);
    Image image;
    ASSERT_TRUE(image.setData(pixels.data(), width, height));

    std::vector<char> png;
    ASSERT_TRUE(image.saveToPngBuffer(png));
    Image decoded;
    ASSERT_TRUE(decoded.readFromPngBuffer(png));
    EXPECT_EQ(decoded.width(), width);
    EXPECT_EQ(decoded.height(), height);
    EXPECT_EQ(pixelsOf(decoded), pixels);
    EXPECT_EQ(decoded.hash(), image.hash());

    const QuarnTest::TempFolder folder;
    const std::string path = folder.file("ImageTest.png");
    ASSERT_TRUE(image.saveToPng(path));
    std::string file;
    ASSERT_TRUE(Misc::readFile(path, file));
    // saveToPng writes the same bytes as saveToPngBuffer.
    EXPECT_EQ(std::vector<char>(file.begin(), file.end()), png);
}

TEST(ImageTest, EmptyImageIsNotEncoded)
{
    Image image;
    std::vector<char> png{'x'};
    EXPECT_FALSE(image.saveToPngBuffer(png));
    // A failed encode leaves the buffer as it was.
    EXPECT_EQ(png, std::vector<char>{'x'});
}

TEST(ImageTest, EverySourceFormatDecodesToRgba)
{
    struct Case
    {
        const char* name;
        std::vector<char> png;
        std::vector<unsigned char> expected;
    };
    // Two RGB palette entries of three bytes each.
    const std::string plte = pngChunk("PLTE", std::string("\x10\x20\x30\xa0\xb0\xc0", 6));
    const Case cases[] = {
        {"grey with transparency",
         makePng(2, 1, 8, 0, {std::string("\x40\x80", 2)}, pngChunk("tRNS", std::string("\0\x40", 2))),
         rgba({0x40404000, 0x808080ff})},
        {"grey 1 bit", makePng(2, 1, 1, 0, {std::string("\x80", 1)}), rgba({0xffffffff, 0x000000ff})},
        {"grey and alpha", makePng(1, 1, 8, 4, {std::string("\x33\x44", 2)}), rgba({0x33333344})},
        {"rgb", makePng(1, 2, 8, 2, {"\x01\x02\x03", "\x04\x05\x06"}), rgba({0x010203ff, 0x040506ff})},
        // Adam7 puts the first pixel in pass 1 and the second in pass 6.
        {"rgb interlaced", makePng(2, 1, 8, 2, {"\x01\x02\x03", "\x04\x05\x06"}, "", true),
         rgba({0x010203ff, 0x040506ff})},
        {"rgb 16 bit", makePng(1, 1, 16, 2, {"\x12\x34\x56\x78\x9a\xbc"}), rgba({0x12569aff})},
        {"palette with transparency",
         makePng(2, 1, 8, 3, {std::string("\x00\x01", 2)}, plte + pngChunk("tRNS", "\x7f")),
         rgba({0x1020307f, 0xa0b0c0ff})},
        {"palette 4 bit", makePng(2, 1, 4, 3, {std::string("\x10", 1)}, plte), rgba({0xa0b0c0ff, 0x102030ff})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        ASSERT_TRUE(image.readFromPngBuffer(c.png));
        EXPECT_EQ(size_t(image.width()) * image.height() * 4, c.expected.size());
        EXPECT_EQ(pixelsOf(image), c.expected);
    }
}

TEST(ImageTest, BrokenPngLeavesAnEmptyImage)
{
    const auto pixel = rgba({0x01020304});
    const std::vector<char> good = makePng(3, 2, 8, 6, {std::string(12, 'a'), std::string(12, 'b')});
    const std::vector<char> bad_crc = [&] {
        std::vector<char> v = good;
        v[30] ^= 1; // inside the IHDR checksum
        return v;
    }();
    struct Case
    {
        std::string name;
        std::vector<char> png;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"not a png", std::vector<char>(64, 'x')},
        {"bad checksum", bad_crc},
        {"zero width", makePng(0, 1, 8, 6, {""})},
        {"too wide", makePng(Image::MaxSide + 1, 1, 8, 6, {std::string(size_t(Image::MaxSide + 1) * 4, 'a')})},
        {"too high", makePng(1, 0x7fffffff, 8, 6, {"abcd"})},
        {"too large for 32 bits", makePng(0xffffffffu, 0xffffffffu, 8, 6, {"abcd"})},
        {"rows missing", makePng(1, 3, 8, 6, {"abcd"})},
    };
    // Every cut before the pixel data ends.
    for (size_t length = 1; length + 12 < good.size(); ++length)
        cases.push_back({"cut at " + std::to_string(length), std::vector<char>(good.begin(), good.begin() + length)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        // Starts with a pixel so the test can see that a failed read clears it.
        image.setData(pixel.data(), 1, 1);
        EXPECT_FALSE(image.readFromPngBuffer(c.png));
        EXPECT_EQ(image.width(), 0);
        EXPECT_EQ(image.height(), 0);
        EXPECT_EQ(image.data(), nullptr);
        // After a failed read the hash equals the MD5 of no bytes.
        EXPECT_EQ(image.hash(), Md5().getMd5(nullptr, 0));
    }
    Image image;
    // The uncut file reads, so the failures above come from the damage alone.
    EXPECT_TRUE(image.readFromPngBuffer(good));
}
