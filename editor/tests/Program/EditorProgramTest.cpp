// SPDX-License-Identifier: GPL-3.0-or-later
// quarn-editor as a process: the command line without a display, and under
// the X server its window, the -p rule and the way out through SIGTERM.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

// Xlib's macros break GoogleTest's headers: after them.
#include "support/ProcessWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string kProgram = std::string(QUARN_TEST_BIN_DIR) + "quarn-editor";

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A home of one run's own, removed after the run.
struct Home
{
    Home()
    {
        char pattern[] = "/tmp/quarnEditorXXXXXX";
        const char* made = ::mkdtemp(pattern);
        path = made ? made : "/tmp";
        owned = made != nullptr;
    }
    ~Home()
    {
        std::error_code ignored;
        if (owned)
            std::filesystem::remove_all(path, ignored);
    }

    std::string path;
    bool owned = false;
};

// One run of the editor with a home and output file of its own.
class Editor
{
public:
    Editor(const std::vector<std::string>& args, bool display, const std::vector<std::string>& added = {})
        : mRun(kProgram, args, mHome.path + "/output.txt", "/",
               display ? std::vector<std::string>{"HOME="}
                       : std::vector<std::string>{"HOME=", "DISPLAY=", "WAYLAND_DISPLAY="},
               withHome(added))
    {
    }

    // The exit code, or -1 when it did not exit normally in time (killed then).
    int wait(double seconds = 60.0) { return mRun.wait(seconds); }
    pid_t pid() const { return mRun.pid(); }
    std::string output() const { return mRun.output(); }

private:
    std::vector<std::string> withHome(std::vector<std::string> added) const
    {
        added.push_back("HOME=" + mHome.path);
        return added;
    }

    // Made before the run starts and removed after it has ended.
    Home mHome;
    QuarnTest::ChildProcess mRun;
};

// A parameter shows the value the parse gave it.
std::string usage(const std::string& style)
{
    return "Usage of " + kProgram + " :\n"
           "-h       print this help\n"
           "-p       [path from where Quarn is started] default []\n"
           "-r       reset to default layout\n"
           "-s       [stylefile to load] default [" + style + "]\n"
           "\n";
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}


} // namespace

TEST(EditorCommandLineTest, HelpAndUnknownOptionsPrintTheUsageWithoutADisplay)
{
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        std::string before;
        std::string style;
    } rows[] = {
        {"help", {"-h"}, "", ""},
        {"unknown", {"-x"}, "unknown option -x\n", ""},
        {"unknown among files", {"a.q2d", "-x", "-s", "my.css"}, "unknown option -x\n", "my.css"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Editor editor(row.args, false);
        EXPECT_EQ(editor.wait(), 0);
        const std::string output = editor.output();
        EXPECT_TRUE(endsWith(output, row.before + usage(row.style))) << output;
        EXPECT_EQ(output.find("path <"), std::string::npos);
    }
}

TEST(EditorProgramTest, ShowsItsWindowOpensThePrefixedFilesAndEndsOnSigterm)
{
    Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    if (!display)
        GTEST_SKIP() << "no display (run the tests through ./test, which starts a virtual X server)";
    XSetErrorHandler(ignoreXError);

    Editor editor({"-p", "/data", "a.q2d", "b.q2d"}, true);
    std::pair<int, int> size{0, 0};
    for (int attempt = 0; attempt < 1200 && size.first < 1060; ++attempt) {
        sleepMs(50);
        {
            const QuarnTest::ProcessWindow window = QuarnTest::findProcessWindow(display, editor.pid());
            size = {window.width, window.height};
        }
    }
    XCloseDisplay(display);
    EXPECT_EQ(size, std::make_pair(1060, 700));

    // The window shows before the files are opened; give start-up its end.
    // Loading prints its own lines between the two.
    const std::string first = "path </data/a.q2d> </data>";
    const std::string second = "path </data/b.q2d> </data>";
    for (int attempt = 0; attempt < 400 && editor.output().find(second) == std::string::npos; ++attempt)
        sleepMs(50);
    const size_t at = editor.output().find(first);
    EXPECT_NE(at, std::string::npos) << editor.output();
    EXPECT_NE(editor.output().find(second, at), std::string::npos) << editor.output();

    ASSERT_EQ(::kill(editor.pid(), SIGTERM), 0);
    EXPECT_EQ(editor.wait(), 0) << editor.output();
}

// Standard output is a file here, as in a log: lines are there while the
// program runs, not only at its exit.
TEST(EditorProgramTest, WritesItsLinesWhileItRuns)
{
    Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    if (!display)
        GTEST_SKIP() << "no display (run the tests through ./test, which starts a virtual X server)";
    XSetErrorHandler(ignoreXError);

    // D-Bus's start of a session bus flushes standard output once, early;
    // an address that cannot be reached leaves the program's own lines alone.
    Editor editor({}, true, {"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"});
    bool shown = false;
    for (int attempt = 0; attempt < 1200 && !shown; ++attempt) {
        sleepMs(50);
        shown = QuarnTest::findProcessWindow(display, editor.pid()).width >= 1060;
    }
    XCloseDisplay(display);
    ASSERT_TRUE(shown) << editor.output();
    // The start-up header comes before the window.
    for (int attempt = 0; attempt < 100 && editor.output().find("Compiled : ") == std::string::npos; ++attempt)
        sleepMs(50);
    EXPECT_NE(editor.output().find("Compiled : "), std::string::npos) << editor.output();

    ASSERT_EQ(::kill(editor.pid(), SIGTERM), 0);
    EXPECT_EQ(editor.wait(), 0) << editor.output();
}
