// SPDX-License-Identifier: GPL-3.0-or-later
#include "Foundation/Base64.h"
#include "Foundation/Directory.h"
#include "Foundation/MiscDll.h"
#include "Foundation/MiscString.h"
#include "Foundation/MiscTimer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace Quarn2D;

// Sections are the pieces between separators, and negative indexes count from the end, -1 being
// the last: "a.b.c" from 0 to -2 gives "a.b", from -9 to -1 gives everything, and from 2 to 0
// gives just "c". A start past the end gives "", and the empty field in "a..b" gives "".
TEST(StringTest, SectionTable)
{
    const struct
    {
        const char* text;
        const char* sep;
        int from, to;
        const char* result;
    } cases[] = {
        {"lib/x/libA.so", ".", -1, -1, "so"}, {"./lib/libA.so", "/", -1, -1, "libA.so"},
        {"4.0.17", ".", 1, 1, "0"},           {"Image0001.png", ".", 0, -2, "Image0001"},
        {"a.b.c", ".", 0, -2, "a.b"},         {"a/b/c", "/", 0, 1, "a.b"},
        {"abc", ".", -1, -1, "abc"},          {"", ".", 0, 0, ""},
        {"a.b", ".", 5, 5, ""},               {"a.b.c", ".", -9, -1, "a.b.c"},
        {"a.b.c", ".", 2, 0, "c"},            {"a..b", ".", 1, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.from) + " " + std::to_string(c.to));
        EXPECT_EQ(Misc::StringSection(c.text, c.sep, c.from, c.to), c.result);
    }
    // Counts the separators: "a.b..c" has three dots, so 3, and the empty text gives 0.
    EXPECT_EQ(Misc::StringCount("a.b..c", "."), 3);
    EXPECT_EQ(Misc::StringCount("", "."), 0);
}

// Malformed input is skipped rather than decoded: a truncated sequence at the end yields nothing,
// a stray continuation byte or an invalid lead byte is dropped, and an embedded zero byte is left
// out.
TEST(StringTest, Utf8Decoding)
{
    using V = std::vector<unsigned int>;
    const struct
    {
        std::string bytes;
        V codes;
    } cases[] = {
        {"\x41\xC3\xA9", V{0x41, 0xE9}},
        {"\x41\xE2\x82", V{0x41}},
        {"\x80\x42", V{0x42}},
        {std::string("a\0b", 3), V{'a', 'b'}},
        {"\xE2\x82\xAC", V{0x20AC}},
        {"\xF0\x9F\x98\x80", V{0x1F600}},
        {"\xF8\x41", V{0x41}},
        {"\xF0\x9F", V{}},
    };
    // The filling form gives the same codes into a reused vector, whatever it held.
    V reused{7, 7, 7, 7, 7};
    // reused starts with five 7s, so each case proves that the filling form clears the vector
    // before it appends.
    for (const auto& c : cases) {
        EXPECT_EQ(Misc::utf8ToUnicode(c.bytes), c.codes);
        Misc::utf8ToUnicode(c.bytes, reused);
        EXPECT_EQ(reused, c.codes);
    }
}

// Each test gets a fresh temporary folder; mFolder is declared before mRoot, so it is built first,
// which mRoot's initializer relies on.
class DirectoryTest : public testing::Test
{
protected:
    // Writing one character is enough to create the file.
    void touch(const std::string& rel) { std::ofstream(mRoot + rel) << "x"; }
    const QuarnTest::TempFolder mFolder;
    const std::string mRoot = mFolder.path() + "/";
};

TEST_F(DirectoryTest, PathGetsOneTrailingSlash)
{
    // One trailing slash is added only when missing, and an empty path stays empty.
    EXPECT_EQ(Directory("").path(), "");
    EXPECT_EQ(Directory("a").path(), "a/");
    EXPECT_EQ(Directory("a/").path(), "a/");
}

TEST_F(DirectoryTest, RecursiveListingReplacesDirectoriesByContents)
{
    ASSERT_TRUE(Directory::createDirectoryRecursive(mRoot + "sub/deeper"));
    touch("a.so");
    touch("sub/b.so");
    touch("sub/deeper/c.so");
    Directory dir(mRoot);
    // Recursive listing gives files only, with each folder replaced by its contents; the order is
    // not fixed, so both results are sorted before comparing.
    auto recursive = dir.entryList(true);
    std::sort(recursive.begin(), recursive.end());
    EXPECT_EQ(recursive, (std::vector<std::string>{mRoot + "a.so", mRoot + "sub/b.so", mRoot + "sub/deeper/c.so"}));
    auto flat = dir.entryList(false);
    std::sort(flat.begin(), flat.end());
    EXPECT_EQ(flat, (std::vector<std::string>{mRoot + "a.so", mRoot + "sub"}));
    EXPECT_EQ(Directory::subDirectories(mRoot + "sub"), (std::vector<std::string>{mRoot + "sub/deeper"}));
    // A missing directory lists as empty rather than failing.
    EXPECT_TRUE(Directory(mRoot + "missing").entryList(true).empty());
}

TEST_F(DirectoryTest, LinkLoopEnds)
{
    ASSERT_TRUE(Directory::createDirectoryRecursive(mRoot + "loop"));
    touch("loop/f");
    // The "up" link points back to the root, so following links forms a cycle that the walk must
    // stop; loop/f is expected exactly once.
    ASSERT_EQ(symlink("..", (mRoot + "loop/up").c_str()), 0);
    const auto entries = Directory(mRoot).entryList(true);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), mRoot + "loop/f"), 1);
    EXPECT_LT(entries.size(), 4u);
}

TEST_F(DirectoryTest, LinksToFoldersCanBeLeftUnentered)
{
    ASSERT_TRUE(Directory::createDirectoryRecursive(mRoot + "outside"));
    ASSERT_TRUE(Directory::createDirectoryRecursive(mRoot + "inside"));
    touch("outside/f");
    touch("inside/g");
    ASSERT_EQ(symlink((mRoot + "outside").c_str(), (mRoot + "inside/link").c_str()), 0);
    Directory inside(mRoot + "inside");
    auto followed = inside.entryList(true);
    std::sort(followed.begin(), followed.end());
    EXPECT_EQ(followed, (std::vector<std::string>{mRoot + "inside/g", mRoot + "inside/link/f"}));
    // With false as the second argument, the link is listed as an entry and not entered.
    auto unfollowed = inside.entryList(true, false);
    std::sort(unfollowed.begin(), unfollowed.end());
    EXPECT_EQ(unfollowed, (std::vector<std::string>{mRoot + "inside/g", mRoot + "inside/link"}));
}

TEST_F(DirectoryTest, CreateRecursive)
{
    EXPECT_TRUE(Directory::createDirectoryRecursive(mRoot + "x/y/z"));
    EXPECT_TRUE(Directory::exists(mRoot + "x/y/z"));
    touch("file");
    // On an existing regular file this still returns true, yet exists() is false because it checks
    // for a directory; creating below the file fails.
    EXPECT_TRUE(Directory::createDirectoryRecursive(mRoot + "file"));
    EXPECT_FALSE(Directory::exists(mRoot + "file"));
    EXPECT_FALSE(Directory::createDirectoryRecursive(mRoot + "file/below"));
    // Returns the text before the last slash without the slash, or "" when there is none.
    EXPECT_EQ(Directory::extractPathFomFile(mRoot + "file"), mRoot.substr(0, mRoot.size() - 1));
    EXPECT_EQ(Directory::extractPathFomFile("plain"), "");
}

TEST(DllTest, MissingLibraryPrintsTheLoaderMessage)
{
    testing::internal::CaptureStdout();
    // A failed open returns null and prints a line starting with "apiDllOpen: <".
    EXPECT_EQ(Misc::dllOpen("/nonexistent/libQuarnDsNothing.so"), nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("apiDllOpen: <", 0), 0u);
    EXPECT_EQ(Misc::dllGetSymbol(nullptr, "dsInfo"), nullptr);
    // An empty name yields a handle through which malloc resolves, while an unknown symbol gives
    // null.
    void* self = Misc::dllOpen("");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(Misc::dllGetSymbol(self, "no_such_symbol_anywhere"), nullptr);
    EXPECT_NE(Misc::dllGetSymbol(self, "malloc"), nullptr);
    EXPECT_EQ(Misc::dllClose(self), 0);
}

TEST(Base64Test, RoundTripAndPadding)
{
    const struct
    {
        std::string plain;
        std::string coded;
    } cases[] = {{"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"Many hands", "TWFueSBoYW5kcw=="}};
    for (const auto& c : cases) {
        char out[64];
        // Every 3 input bytes become 4 characters and "=" pads the last group: "Many hands" has 10
        // bytes, giving 16 characters, which is what getSize reports.
        const int n = Base64::encode(reinterpret_cast<const unsigned char*>(c.plain.data()), out,
                                     static_cast<int>(c.plain.size()), 0);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.coded);
        EXPECT_EQ(Base64::getSize(static_cast<int>(c.plain.size())), static_cast<int>(c.coded.size()));
        unsigned char back[64];
        const int m = Base64::decode(c.coded.data(), back, static_cast<int>(c.coded.size()));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(back), static_cast<size_t>(m)), c.plain);
    }
    char lines[64];
    // With the last argument 1, the output is broken into lines of four characters.
    const int n = Base64::encode(reinterpret_cast<const unsigned char*>("abcdefg"), lines, 7, 1);
    EXPECT_EQ(std::string(lines, static_cast<size_t>(n)), "YWJj\nZGVm\nZw==");
    unsigned char out[16];
    // A coded length that is not a multiple of four decodes to -1.
    EXPECT_EQ(Base64::decode("TWF", out, 3), -1);
    char messy[] = "TW\n*Fu";
    // strip drops the newline and the '*' in place and returns the new length, 4.
    EXPECT_EQ(Base64::strip(messy, 6), 4);
    EXPECT_EQ(std::string(messy, 4), "TWFu");
}

TEST(TimerTest, ClockAdvancesAndStopwatchReports)
{
    const double t = Misc::Timer::getTime();
    // The large lower bound shows an absolute clock rather than time since the program started.
    EXPECT_GT(t, 1.7e9);
    testing::internal::CaptureStdout();
    {
        // The Timer prints its line when destroyed, so the inner scope ends it before the capture
        // is read.
        Misc::Timer timer("load");
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("load : ", 0), 0u);
    EXPECT_EQ(out.substr(out.size() - 4), " ms\n");
}
