// SPDX-License-Identifier: GPL-3.0-or-later
#include "CmdLine.h"
#include "ViewFilePath.h"
#include "ViewerOptions.h"

#include <gtest/gtest.h>

using Quarn2D::CmdLine;

namespace {

// Every test uses the process-wide instance, so SetUp must clear it, or options and files from the
// previous test would remain.
class CmdLineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        cmd.clear();
        cmd.addSwitch("-h", "help");
        cmd.addSwitch("-hc", "hide cursor");
        cmd.addSwitch("-nb", "no border");
        cmd.addParameter("-x", "x position", "0");
        cmd.addParameter("-y", "y position", "0");
    }
    bool parse(std::vector<const char*> args)
    {
        // parse skips argv[0], so a program name goes first; it is what printUsage shows as
        // "viewer".
        args.insert(args.begin(), "viewer");
        return cmd.parse(static_cast<int>(args.size()), args.data());
    }
    CmdLine& cmd = CmdLine::instance();
};

} // namespace

TEST_F(CmdLineTest, OnlyTheProgramName)
{
    // With no arguments the parameter is not given, yet getParameter still hands out its default
    // "0".
    EXPECT_TRUE(parse({}));
    EXPECT_FALSE(cmd.getSwitch("-h"));
    std::string x;
    EXPECT_FALSE(cmd.getParameter("-x", x));
    EXPECT_EQ(x, "0");
    EXPECT_TRUE(cmd.files().empty());
}

TEST_F(CmdLineTest, SwitchesParametersAndFilesMix)
{
    // Traced: "a.q2d" is a file; "-hc" flips to true; "-x" takes "-5" though it begins with "-";
    // "" is a file; "-nb" twice flips back to "false"; "b.q2d" is a file; "-y" is last, so given
    // with its default.
    EXPECT_TRUE(parse({"a.q2d", "-hc", "-x", "-5", "", "-nb", "-nb", "b.q2d", "-y"}));
    EXPECT_TRUE(cmd.getSwitch("-hc"));
    EXPECT_FALSE(cmd.getSwitch("-h")) << "no prefix matching";
    std::string v;
    EXPECT_TRUE(cmd.getParameter("-x", v));
    EXPECT_EQ(v, "-5");
    EXPECT_TRUE(cmd.getParameter("-y", v)) << "a parameter as the last argument is given";
    EXPECT_EQ(v, "0");
    EXPECT_EQ(cmd.files(), (std::vector<std::string>{"a.q2d", "", "b.q2d"}));
    // A switch given twice is given, and its value flipped back to "false".
    EXPECT_TRUE(cmd.getSwitch("-nb"));
    // A switch can be read through getParameter too, since both kinds share one map and one value
    // string.
    EXPECT_TRUE(cmd.getParameter("-nb", v));
    EXPECT_EQ(v, "false");
    EXPECT_TRUE(cmd.getParameter("-hc", v));
    EXPECT_EQ(v, "true");
    testing::internal::CaptureStdout();
    cmd.printUsage();
    const std::string usage = testing::internal::GetCapturedStdout();
    // After parsing, printUsage shows the given -5 where the default was.
    EXPECT_NE(usage.find("-x       [x position] default [-5]\n"), std::string::npos);
}

TEST_F(CmdLineTest, UnknownOptionsAreReportedAndParsingGoesOn)
{
    testing::internal::CaptureStdout();
    // A lone "-" begins with "-", so it is looked up as an option and not taken as a file.
    EXPECT_FALSE(parse({"-", "-q", "-h", "file"}));
    // One line per unknown option in argument order, and parsing still reaches "-h" and "file".
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "unknown option -\nunknown option -q\n");
    EXPECT_TRUE(cmd.getSwitch("-h"));
    EXPECT_EQ(cmd.files(), std::vector<std::string>{"file"});
}

TEST_F(CmdLineTest, UsageListsOptionsSorted)
{
    cmd.addParameter("-x", "left edge", "10"); // the second registration wins
    parse({});
    testing::internal::CaptureStdout();
    cmd.printUsage();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Usage of viewer :\n"
              "-h       help\n"
              "-hc      hide cursor\n"
              "-nb      no border\n"
              "-x       [left edge] default [10]\n"
              "-y       [y position] default [0]\n"
              "\n");
}

TEST_F(CmdLineTest, ViewerUsageListsItsNineOptionsSorted)
{
    cmd.clear();
    Quarn2D::addViewerOptions(cmd);
    // "-p" takes "/data", which the usage then shows as its default; "view.q2d" is the only file.
    EXPECT_TRUE(parse({"-p", "/data", "view.q2d"}));
    testing::internal::CaptureStdout();
    cmd.printUsage();
    // Nine lines in name order, so "-cb" comes first though addViewerOptions registers it eighth.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Usage of viewer :\n"
              "-cb      Clear buffer before drawing\n"
              "-h       print this help\n"
              "-hc      Hide Cursor\n"
              "-nb      hide window border\n"
              "-p       [path from where Quarn is started] default [/data]\n"
              "-t       transparent window\n"
              "-top     Window stay on top\n"
              "-x       [Window X-Position] default [0]\n"
              "-y       [Window Y-Position] default [0]\n"
              "\n");
}

TEST(ViewerOptionsTest, PositionsReadLikeTheStandardConversion)
{
    const struct
    {
        const char* text;
        bool ok;
        int value;
    } cases[] = {{"0", true, 0},          {"-5", true, -5},         {" +12", true, 12},
                 {"12px", true, 12},      {"2147483647", true, 2147483647},
                 {"abc", false, 7},       {"", false, 7},           {"-", false, 7},
                 {"2147483648", false, 7}, {"-99999999999", false, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting at 7 lets every failing case prove that readPosition did not write its output.
        int value = 7;
        testing::internal::CaptureStdout();
        EXPECT_EQ(Quarn2D::readPosition("-x", c.text, value), c.ok);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(value, c.value);
        // A failure prints exactly one line with the option and the raw text; a success prints
        // nothing.
        EXPECT_EQ(said, c.ok ? "" : std::string("invalid number for -x: ") + c.text + "\n");
    }
}

TEST(ViewerOptionsTest, TheFolderGoesInFrontOfTheFile)
{
    EXPECT_EQ(Quarn2D::viewFilePath("/data", "view.q2d"), "/data/view.q2d");
    EXPECT_EQ(Quarn2D::viewFilePath("", "view.q2d"), "view.q2d");
    EXPECT_EQ(Quarn2D::viewFilePath("dir/", "view.q2d"), "dir//view.q2d");
}
