// SPDX-License-Identifier: GPL-3.0-or-later
#include "Foundation/Directory.h"
#include "Resources/Font.h"
#include "Resources/FontContainer.h"
#include "Foundation/MiscFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Quarn2D;

// The store is process-wide: each test uses families that no other test
// registers, so that the tests hold in any order and in one process.
namespace {

// Relative to the working directory, so the tests must run from a folder whose parent holds
// fonts/.
const char* const kProductFonts = "../fonts/";
// Lookups that find nothing return the font read from this file, and the tests compare file() with
// this exact string, so stored paths are the added folder joined to the file name.
const char* const kSans = "../fonts/DejaVuSans.ttf";
// More DejaVu families from Debian's fonts-dejavu-core, for scans of our own.
const std::string kSystemDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Adds the product folder and rescans on every call, so each test sees the product fonts even
// after another test cleared the process-wide store.
FontContainer& productStore()
{
    FontContainer& store = FontContainer::instance();
    store.addPath(kProductFonts);
    store.scanFonts();
    return store;
}

// A folder of the test's own that lasts as long as the program, as the
// paths the store was given do.
std::string tempDir()
{
    // The test's name picks the folder, so each test writes below a folder of its own.
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string dir = QuarnTest::programFolder().file(test);
    Directory::createDirectoryRecursive(dir);
    // The trailing slash lets callers append file names, and it keeps registeredBelow from also
    // matching a sibling folder whose name starts with this one.
    return dir + "/";
}

void copyFont(const std::string& from, const std::string& to)
{
    std::string bytes;
    // A failed ASSERT here returns only from this helper, not from the calling test, which then
    // runs on and fails at its own checks.
    ASSERT_TRUE(Misc::readFile(kSystemDejaVu + from, bytes)) << from;
    // Creates the parent so targets inside sub-folders, such as deeper/B.ttf, can be written.
    Directory::createDirectoryRecursive(Directory::extractPathFomFile(to));
    ASSERT_TRUE(Misc::writeFileAtomic(to, bytes)) << to;
}

// Keeps the registered files whose path starts with dir, in the order files() lists them; the
// tests compare against this order.
std::vector<std::string> registeredBelow(const std::string& dir)
{
    std::vector<std::string> paths;
    for (const FontContainer::FontFile& f : FontContainer::instance().files())
        if (f.file.compare(0, dir.size(), dir) == 0)
            paths.push_back(f.file);
    return paths;
}

} // namespace

TEST(FontStoreTest, ProductFontsAreRegistered)
{
    FontContainer& store = productStore();
    const std::vector<std::string> families = store.families();
    // The store hands back family names already sorted.
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono"}) {
        SCOPED_TRACE(family);
        EXPECT_NE(std::find(families.begin(), families.end(), family), families.end());
        // Styles form a bit mask, read from the cases below: 1 regular, 2 bold, 4 italic or
        // oblique, 8 bold italic, so 1|2|4|8 = 15 means all four files were found.
        EXPECT_EQ(store.styles(family), 1 | 2 | 4 | 8);
    }
    EXPECT_TRUE(store.monoSpaced("DejaVu Sans Mono"));
    EXPECT_FALSE(store.monoSpaced("DejaVu Sans"));
    // An unknown family gives false and a style mask of 0, not an error.
    EXPECT_FALSE(store.monoSpaced("No Such Family"));
    EXPECT_EQ(store.styles("No Such Family"), 0);

    const std::vector<FontContainer::FontFile> files = store.files();
    const auto sans = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.file == kSans; });
    ASSERT_NE(sans, files.end());
    EXPECT_EQ(sans->family, "DejaVu Sans");
    // The plain DejaVu Sans file registers as style 1, regular.
    EXPECT_EQ(sans->style, 1);
}

TEST(FontStoreTest, LookupFallsBackToTheProductFont)
{
    FontContainer& store = productStore();
    const size_t familyCount = store.families().size();
    const struct
    {
        const char* family;
        int style;
        const char* file;
    } cases[] = {
        {"DejaVu Sans Mono", 2, "../fonts/DejaVuSansMono-Bold.ttf"},
        {"DejaVu Sans Mono", -1, "../fonts/DejaVuSansMono.ttf"},
        {"DejaVu Sans", 8, "../fonts/DejaVuSans-BoldOblique.ttf"},
        // Not held: the product font, regular, and the store stays as it was.
        {"Arial", 1, kSans},
        {"Arial", -1, kSans},
        {"DejaVu Sans Mono", 16, kSans},
        {"", 0, kSans},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.style));
        // font() returns a reference to a held font even for a miss, so file() can be asked
        // directly.
        EXPECT_EQ(store.font(c.family, c.style).file(), c.file);
    }
    // A miss must not register the asked family, so the family count and the styles of "Arial"
    // stay unchanged.
    EXPECT_EQ(store.families().size(), familyCount);
    EXPECT_EQ(store.styles("Arial"), 0);
}

TEST(FontStoreTest, OneRendererPerFontWhateverTheSize)
{
    FontContainer& store = productStore();
    // One renderer per font, shared by every size asked; a missed lookup ("Arial") reaches the
    // product font and so the same renderer.
    FontRender& small = store.renderer("DejaVu Sans", 1, 12);
    EXPECT_EQ(&store.renderer("DejaVu Sans", 1, 200), &small);
    EXPECT_EQ(&store.renderer("Arial", 2, 40), &small);
    // The renderer keeps its own size of 80, whatever size the caller passes.
    EXPECT_EQ(small.size(), 80u);
    EXPECT_TRUE(small.isReady());
    // metrics returns a pair whose first member is a width, above 0 for visible text.
    EXPECT_GT(small.metrics("Arial", 0).first, 0);
}

TEST(FontStoreTest, ScanTakesTrueTypeSuffixesOnly)
{
    FontContainer& store = FontContainer::instance();
    const std::string dir = tempDir();
    copyFont("DejaVuSerif.ttf", dir + "A.TTF");
    copyFont("DejaVuSerif-Bold.ttf", dir + "deeper/B.ttf");
    copyFont("DejaVuSerif-Italic.ttf", dir + "C.Ttf");
    copyFont("DejaVuSerif-BoldItalic.ttf", dir + "D.otf");
    // Only ".ttf" and ".TTF" count: C.Ttf, D.otf, the suffix-less E and the unreadable broken.ttf
    // are all left out, which is why the expected mask is 1|2, regular and bold only.
    copyFont("DejaVuSerif-BoldItalic.ttf", dir + "E");
    ASSERT_TRUE(Misc::writeFileAtomic(dir + "broken.ttf", "not a font"));

    store.addPath(dir);
    EXPECT_EQ(store.styles("DejaVu Serif"), 0) << "adding a path does not scan";
    store.scanFonts();
    EXPECT_EQ(store.styles("DejaVu Serif"), 1 | 2);
    std::vector<std::string> found = registeredBelow(dir);
    // The scan goes into sub-folders, and A.TTF is listed before deeper/B.ttf.
    EXPECT_EQ(found, (std::vector<std::string>{dir + "A.TTF", dir + "deeper/B.ttf"}));
}

TEST(FontStoreTest, FirstFileOfAFamilyAndStyleWins)
{
    FontContainer& store = FontContainer::instance();
    const std::string dir = tempDir();
    for (const char* name : {"one.ttf", "two.ttf", "three.TTF"})
        copyFont("DejaVuMathTeXGyre.ttf", dir + name);
    std::string first;
    // The expected winner is the first path in the folder's own listing, so the scan is expected
    // to take files in that same order.
    for (const std::string& path : Directory(dir).entryList(true))
        if (first.empty())
            first = path;

    // scanFonts(dir) reads just that folder without adding it to the store's folders.
    store.scanFonts(dir);
    EXPECT_EQ(registeredBelow(dir), std::vector<std::string>{first});
    EXPECT_EQ(store.font("DejaVu Math TeX Gyre", 1).file(), first);
    // A second scan neither adds the two losing copies nor replaces the winner.
    store.scanFonts(dir);
    EXPECT_EQ(registeredBelow(dir), std::vector<std::string>{first});
}

// Views install their fonts and rescan at every load; a file put in place
// of one already read is read again.
TEST(FontStoreTest, RescansReadReplacedFilesAgain)
{
    FontContainer& store = FontContainer::instance();
    const std::string dir = tempDir();
    // A file that fails to read once must not be marked as seen: later scans still look at it.
    ASSERT_TRUE(Misc::writeFileAtomic(dir + "swap.ttf", "not a font yet"));
    store.scanFonts(dir);
    EXPECT_TRUE(registeredBelow(dir).empty());
    store.scanFonts(dir);
    EXPECT_TRUE(registeredBelow(dir).empty());

    // Replaces swap.ttf in place with a real font; the next scan must read it again and register
    // it.
    copyFont("DejaVuSansCondensed-Oblique.ttf", dir + "swap.ttf");
    store.scanFonts(dir);
    EXPECT_EQ(registeredBelow(dir), std::vector<std::string>{dir + "swap.ttf"});
}

// Lookups come from every text of every frame, so the store keeps its last
// answer; a scan or a clear must not leave that answer standing.
TEST(FontStoreTest, LookupFollowsScansAndClears)
{
    FontContainer& store = productStore();
    // No other test registers the italic serif.
    const char* const family = "DejaVu Serif";
    const int italic = 4;
    // Asking twice primes the stored last answer with the fallback before the scan.
    ASSERT_EQ(store.font(family, italic).file(), kSans) << "not held yet: the product font";
    ASSERT_EQ(store.font(family, italic).file(), kSans);

    const std::string dir = tempDir();
    copyFont("DejaVuSerif-Italic.ttf", dir + "italic.ttf");
    store.scanFonts(dir);
    // After a scan, the stored fallback answer for the same family and style must be dropped.
    EXPECT_EQ(store.font(family, italic).file(), dir + "italic.ttf");
    // A bit no font carries falls back to the product font even when the family is held.
    EXPECT_EQ(store.font(family, 16).file(), kSans) << "same family, a style no font has";
    // Asking for italic again after the style-16 query still gives the scanned file.
    EXPECT_EQ(store.font(family, italic).file(), dir + "italic.ttf");

    store.clear();
    // With nothing held, both lookups return the very same fallback object.
    EXPECT_EQ(&store.font(family, italic), &store.font("Arial", 1)) << "after a clear both fall back alike";
    // The temporary folder was only scanned, never added, so a plain rescan brings back the
    // product folder but not the italic serif.
    store.scanFonts();
    EXPECT_EQ(store.font(family, italic).file(), kSans);
    EXPECT_EQ(store.font("DejaVu Sans", 1).file(), kSans);
}

// Long-running programs (and the fuzz harnesses) drop the fonts that files
// brought along; the next scan finds what the registered folders still hold.
TEST(FontStoreTest, ClearForgetsFontsAndKeepsTheFolders)
{
    FontContainer& store = productStore();
    const std::string dir = tempDir();
    copyFont("DejaVuMathTeXGyre.ttf", dir + "kept.ttf");
    copyFont("DejaVuSerifCondensed-BoldItalic.ttf", dir + "gone.ttf");
    // Added, not just scanned, so that scanFonts() with no argument reads this folder again after
    // each clear.
    store.addPath(dir);
    // From a clean store: another test may have read the same family first.
    store.clear();
    store.scanFonts();
    ASSERT_EQ(registeredBelow(dir).size(), 2u);

    // clear empties the files and the families but keeps the added folders.
    store.clear();
    EXPECT_EQ(store.styles("DejaVu Math TeX Gyre"), 0);
    EXPECT_TRUE(store.files().empty());
    EXPECT_TRUE(store.families().empty());

    ASSERT_EQ(std::remove((dir + "gone.ttf").c_str()), 0);
    store.scanFonts();
    // Only kept.ttf remains, a single regular file, so the mask is 1.
    EXPECT_EQ(store.styles("DejaVu Math TeX Gyre"), 1);
    EXPECT_EQ(registeredBelow(dir), std::vector<std::string>{dir + "kept.ttf"});
    // The product folder was also kept, so its fonts return with the same scan.
    EXPECT_EQ(store.font("DejaVu Sans", 1).family(), "DejaVu Sans") << "the product fonts are back";
}

TEST(FontStoreTest, PreviewIsDrawnOnceAndLeavesKerningAlone)
{
    Font font;
    ASSERT_TRUE(font.readFont(kSans));
    // The atlas renderer is made before any preview, so the later kerning checks show whether a
    // preview changed it.
    FontRender& r = font.renderer(80);
    ASSERT_TRUE(r.isReady());

    const FontPreview first = font.preview("AV", 32);
    ASSERT_GT(first.width, 10);
    ASSERT_GT(first.height, 10);
    // Four bytes per pixel.
    ASSERT_EQ(first.data.size(), size_t(first.width) * first.height * 4);
    int inked = 0;
    for (size_t i = 0; i < first.data.size(); i += 4) {
        // The colour channels stay 0, and only alpha carries the ink.
        EXPECT_EQ(first.data[i] | first.data[i + 1] | first.data[i + 2], 0);
        inked += first.data[i + 3] > 0;
    }
    EXPECT_GT(inked, 50);
    // Corners stay clear: the text sits 5 pixels in.
    EXPECT_EQ(first.data[3], 0);

    // Other text at another size returns the same image, so the preview is drawn once and then
    // kept.
    const FontPreview second = font.preview("Something else", 12);
    EXPECT_EQ(second.width, first.width);
    EXPECT_EQ(second.height, first.height);
    EXPECT_EQ(second.data, first.data);

    // Kerning is still asked at the atlas size, not at the preview's.
    Font reference;
    ASSERT_TRUE(reference.readFont(kSans));
    for (auto pair : {std::make_pair('A', 'V'), std::make_pair('T', 'o')}) {
        SCOPED_TRACE(std::string(1, pair.first) + pair.second);
        // A kerning below -5 for these pairs matches the 80-pixel atlas size.
        EXPECT_LT(r.kerning(pair.first, pair.second), -5);
        EXPECT_EQ(r.kerning(pair.first, pair.second), reference.renderer(80).kerning(pair.first, pair.second));
    }
}

TEST(FontStoreTest, FontsCopyAndMoveWithTheirOwnBytes)
{
    Font copy;
    int width = 0;
    {
        Font original;
        ASSERT_TRUE(original.readFont(kSans));
        width = original.renderer(80).metrics("Quarn", 2).first;
        // Copied while the original still holds its face, then the original is moved from and both
        // go at the end of the block.
        copy = original;
        Font moved(std::move(original));
        EXPECT_EQ(moved.renderer(80).metrics("Quarn", 2).first, width);
    }
    // The original's bytes and face are gone; the copy reads its own.
    EXPECT_EQ(copy.family(), "DejaVu Sans");
    EXPECT_EQ(copy.file(), kSans);
    // The copy still measures the same after the original and the moved font are destroyed.
    EXPECT_EQ(copy.renderer(80).metrics("Quarn", 2).first, width);
}

TEST(FontStoreTest, UnreadableFontsGiveEmptyResults)
{
    Font missing;
    EXPECT_FALSE(missing.readFont("../fonts/none.ttf"));
    // The overload takes a name, a byte buffer and its length.
    EXPECT_FALSE(missing.readFont("junk", "0123456789abcdef", 16));
    EXPECT_EQ(missing.family(), "");
    EXPECT_EQ(missing.style(), 0);
    // A font that failed to read still returns a renderer, not ready, shared across sizes.
    FontRender& r = missing.renderer(80);
    EXPECT_FALSE(r.isReady());
    EXPECT_EQ(&missing.renderer(12), &r);
    // With no face, metrics give (0, 0).
    EXPECT_EQ(r.metrics("text", 1), std::make_pair(0, 0));
    // scale must not divide by a missing size and must stay finite.
    EXPECT_TRUE(std::isfinite(r.scale(12)));
    const FontPreview p = missing.preview("text", 32);
    EXPECT_TRUE(p.data.empty());
}

TEST(FontStoreTest, UsableTellsWhetherReadFontGivesAFamily)
{
    std::string font;
    ASSERT_TRUE(Misc::readFile(kSans, font));
    std::string padded = font;
    // Zeros appended after a whole font do not make it unusable.
    padded.resize(font.size() * 3, '\0');
    const std::string zeros(65536, '\0');
    const struct
    {
        const char* name;
        std::string bytes;
        bool usable;
    } cases[] = {
        {"font", font, true},
        {"font with zeros behind it", padded, true},
        {"zeros", zeros, false},
        {"text", "0123456789abcdef", false},
        {"the font's first bytes", font.substr(0, 12), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Font::usable(c.bytes.data(), c.bytes.size()), c.usable);
        Font read;
        // usable must agree with a readFont that succeeds and finds a family name.
        EXPECT_EQ(read.readFont(c.name, c.bytes.data(), static_cast<int>(c.bytes.size())) && !read.family().empty(),
                  c.usable);
    }
    // A null pointer with a non-zero length is refused.
    EXPECT_FALSE(Font::usable(nullptr, 16));
}
