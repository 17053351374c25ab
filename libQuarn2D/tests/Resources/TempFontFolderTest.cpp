// SPDX-License-Identifier: GPL-3.0-or-later
#include "Resources/TempFontFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Quarn2D;
namespace fs = std::filesystem;

// Each instance stands for one running program; a program that ended
// without releasing is a forked child that claims and leaves at once.
namespace {

class TempFontFolderTest : public testing::Test
{
protected:
    // Each test gets a new fontsTmp folder inside its own scratch folder.
    void SetUp() override { fs::create_directories(folder); }

    void put(const std::string& name) { std::ofstream(folder + name) << name; }
    // symlink_status counts a link even when its target is gone.
    bool has(const std::string& name) const { return fs::exists(fs::symlink_status(folder + name)); }
    // What the folder holds besides sub-folders, records apart.
    std::set<std::string> files(int* records = nullptr) const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            // Record files are counted, not listed; is_directory follows links, so a link to a
            // file is listed.
            if (TempFontFolder::isRecord(name)) {
                if (records)
                    ++*records;
            } else if (!e.is_directory()) {
                names.insert(name);
            }
        }
        return names;
    }
    // A program that claims and writes the file and ends without releasing.
    void endedProgramLeaves(const std::string& name)
    {
        // The child ends through _exit, which runs no destructors, so it never releases its claim.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            TempFontFolder ended(folder);
            const bool ok = ended.claim(name);
            put(name);
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Exit status 0 also tells the parent that the child's claim succeeded.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const QuarnTest::TempFolder scratch;
    const std::string root = scratch.path() + "/";
    const std::string folder = root + "fontsTmp/";
};

} // namespace

TEST_F(TempFontFolderTest, ASweepRemovesOnlyWhatNoRunningProgramClaims)
{
    TempFontFolder running(folder);
    ASSERT_TRUE(running.claim("held.ttf"));
    put("held.ttf");
    // A claimed name's partial copy, with a suffix after the name, is kept along with it.
    put("held.ttf.Ab12Cd"); // its copy being written
    put("unclaimed.ttf");
    put("unclaimed.ttf.Ab12Cd");
    fs::create_directories(folder + "sub");
    std::ofstream(folder + "sub/inside.ttf") << "x";
    std::ofstream(root + "target") << "target";
    fs::create_symlink(root + "target", folder + "link.ttf");

    TempFontFolder sweeper(folder);
    // The sweep takes the unclaimed file, its partial copy and the link, and leaves the claimed
    // ones.
    sweeper.sweep();
    EXPECT_EQ(files(), (std::set<std::string>{"held.ttf", "held.ttf.Ab12Cd"}));
    EXPECT_TRUE(fs::exists(folder + "sub/inside.ttf")) << "sub-folders are not the sweep's";
    EXPECT_TRUE(fs::exists(root + "target")) << "a link goes, not what it names";
}

TEST_F(TempFontFolderTest, WhatAnEndedProgramClaimedGoesAtTheNextStart)
{
    endedProgramLeaves("ended.ttf");
    TempFontFolder running(folder);
    ASSERT_TRUE(running.claim("shared.ttf"));
    endedProgramLeaves("shared.ttf");
    int records = 0;
    EXPECT_EQ(files(&records), (std::set<std::string>{"ended.ttf", "shared.ttf"}));
    // One record per program that claimed: the two ended children and the running one, 3 in all.
    EXPECT_EQ(records, 3);

    TempFontFolder next(folder);
    // start removes the ended programs' records and the files only they claimed.
    next.start();
    records = 0;
    EXPECT_EQ(files(&records), (std::set<std::string>{"shared.ttf"})) << "a running program still claims it";
    // The running program's record and the new one's, 2.
    EXPECT_EQ(records, 2) << "the ended programs' records go, the running ones stay";
}

TEST_F(TempFontFolderTest, ReleaseKeepsWhatAnotherRunningProgramHolds)
{
    auto first = std::make_unique<TempFontFolder>(folder);
    ASSERT_TRUE(first->claim("extracted.ttf"));
    put("extracted.ttf");
    put("unclaimed.ttf");
    // A program starting now scans the folder: it holds what it finds.
    TempFontFolder second(folder);
    // start removed unclaimed.ttf and holds extracted.ttf as its own.
    second.start();
    EXPECT_EQ(files(), (std::set<std::string>{"extracted.ttf"}));
    put("later.ttf");

    // release removes later.ttf, claimed by no one, but keeps extracted.ttf, held by the second
    // program.
    first->release();
    EXPECT_EQ(files(), (std::set<std::string>{"extracted.ttf"}));
    ASSERT_TRUE(first->claim("again.ttf")) << "a released folder takes claims again";
    put("again.ttf");
    // Destroying the folder removes again.ttf too.
    first.reset();
    EXPECT_EQ(files(), (std::set<std::string>{"extracted.ttf"}));

    // With the last holder released, every file and record is gone.
    second.release();
    int records = 0;
    EXPECT_TRUE(files(&records).empty());
    EXPECT_EQ(records, 0);
}

TEST(TempFontFolderNames, RecordsNeverLookLikeFonts)
{
    EXPECT_TRUE(TempFontFolder::isRecord(".fontsInUse-Ab12Cd"));
    // Only ".fontsInUse-" followed by exactly six characters counts, and a name with a dot is
    // refused, so a font file never passes for a record.
    for (const char* name : {".fontsInUse-ab.ttf", ".fontsInUse-Ab12C", ".fontsInUse-Ab12Cde", "fontsInUse-Ab12Cd",
                             "font.ttf"})
        EXPECT_FALSE(TempFontFolder::isRecord(name)) << name;
}
