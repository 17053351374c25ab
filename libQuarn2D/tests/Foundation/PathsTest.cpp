// SPDX-License-Identifier: GPL-3.0-or-later
#include "Foundation/Directory.h"
#include "Foundation/Revision.h"
#include "Foundation/StandardLocations.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using namespace Quarn2D;

namespace {

std::string freshHome()
{
    // Points HOME at the test's program folder, overwriting any value, and returns it so expected
    // paths can be built from it.
    const std::string& dir = QuarnTest::programFolder().path();
    setenv("HOME", dir.c_str(), 1);
    return dir;
}

} // namespace

// Each test runs in a process of its own, so the paths start uncomputed.
TEST(StandardLocationsTest, PerUserPathsExistUnderHome)
{
    const std::string home = freshHome();
    // The name is set before the first path query; the next test shows that a name set later is
    // ignored.
    StandardLocations::setApplicationName("Quarn2D");
    const std::string data = home + "/.local/share/Quarn2D";
    EXPECT_EQ(StandardLocations::dataPath(), data);
    EXPECT_EQ(StandardLocations::userFontPath(), data + "/fonts/");
    EXPECT_EQ(StandardLocations::tempFontPath(), data + "/fontsTmp/");
    EXPECT_EQ(StandardLocations::backupPath(), data + "/backup/");
    // This path is relative and does not depend on HOME.
    EXPECT_EQ(StandardLocations::quarnFontPath(), "../fonts/");
    // The per-user folders are created on the disk, not only computed.
    for (const std::string& p : {data, data + "/fonts/", data + "/fontsTmp/", data + "/backup/"})
        EXPECT_TRUE(Directory::exists(p)) << p;
}

TEST(StandardLocationsTest, NameSetAfterFirstQueryChangesNothing)
{
    const std::string home = freshHome();
    // With no application name the data path is the bare share folder with a trailing slash.
    EXPECT_EQ(StandardLocations::dataPath(), home + "/.local/share/");
    StandardLocations::setApplicationName("Later");
    EXPECT_EQ(StandardLocations::dataPath(), home + "/.local/share/");
}

TEST(StandardLocationsTest, WithoutHomeTheAccountsHomeIsUsed)
{
    // Without HOME the test only checks for a non-empty path and a backup path that is not bare
    // "/backup/", i.e. not built on an empty prefix.
    unsetenv("HOME");
    StandardLocations::setApplicationName("QuarnNoHomeTest");
    const std::string data = StandardLocations::dataPath();
    EXPECT_FALSE(data.empty());
    EXPECT_NE(StandardLocations::backupPath(), "/backup/");
    // rmdir removes only empty directories, so the three subfolders go before the data folder
    // itself.
    rmdir((data + "/fonts").c_str());
    rmdir((data + "/fontsTmp").c_str());
    rmdir((data + "/backup").c_str());
    rmdir(data.c_str());
}

TEST(RevisionTest, VersionTexts)
{
    EXPECT_EQ(Revision::getName(), "Quarn2D");
    EXPECT_EQ(Revision::getRevisionNumber(), "4.0.17");
    EXPECT_EQ(Revision::getRevisionString(), "Quarn2D 4.0.17");
    EXPECT_EQ(Revision::revisionDate(), " 9.4.2026");
    const std::string compiled = Revision::compileTime();
    // These checks fit a date of 11 characters, a space and an hh:mm:ss time, 20 characters in
    // all.
    ASSERT_EQ(compiled.size(), 20u);
    EXPECT_EQ(compiled[11], ' ');
    EXPECT_EQ(compiled[14], ':');
}

TEST(RevisionTest, BannerShowsVersionAndBuild)
{
    testing::internal::CaptureStdout();
    Revision::printHeader();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string rule(49, '-');
    // rfind with position 0 is a starts-with check: the banner opens with the 49-dash rule and a
    // blank line.
    EXPECT_EQ(out.rfind(rule + "\n\n", 0), 0u);
    EXPECT_NE(out.find("                Version  : Quarn2D 4.0.17\n"), std::string::npos);
    EXPECT_NE(out.find("                Compiled : " + Revision::compileTime() + "\n"), std::string::npos);
    // The last 50 characters are the 49-dash rule and its newline, so the banner also ends with
    // the rule.
    EXPECT_EQ(out.substr(out.size() - 50), rule + "\n");
}
