// SPDX-License-Identifier: GPL-3.0-or-later
// quarn-editor as a process: the command line without a display, and under
// the X server its window, the -p rule, the ways out through SIGTERM and the
// window's close, and the layout files between runs.
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

// Xlib's macros break GoogleTest's headers: after them.
#include "support/ProcessWindow.h"
#include "support/TempFolder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const std::string kProgram = std::string(QUARN_TEST_BIN_DIR) + "quarn-editor";

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A home of one run's own, or of a few in a row, removed after them.
struct Home
{
    // The editor's per-user data folder in this home.
    std::string dataFile(const std::string& name) const
    {
        const std::string folder = path + "/.local/share/Quarn2D";
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        return folder + "/" + name;
    }

    const QuarnTest::TempFolder scratch;
    const std::string path = scratch.path();
};

// One run of the editor with an output file of its own, in a home of its
// own or in one shared with the runs before and after it.
class Editor
{
public:
    // added: environment entries beside HOME.
    Editor(const std::vector<std::string>& args, bool display, const std::vector<std::string>& added = {})
        : Editor(std::make_shared<Home>(), args, display, added)
    {
    }

    Editor(std::shared_ptr<Home> home, const std::vector<std::string>& args, bool display,
           const std::vector<std::string>& added = {})
        : mHome(std::move(home)),
          mRun(kProgram, args, mHome->path + "/output.txt", "/",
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
        added.push_back("HOME=" + mHome->path);
        return added;
    }

    // Made before the run starts and removed after it has ended.
    std::shared_ptr<Home> mHome;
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

// The editor's main window once it shows (a splash is smaller), at x, y when
// given; the last one seen when it does not within a minute.
QuarnTest::ProcessWindow mainWindow(Display* display, pid_t pid, int x = -1, int y = -1)
{
    QuarnTest::ProcessWindow window;
    for (int attempt = 0; attempt < 1200; ++attempt) {
        sleepMs(50);
        window = QuarnTest::findProcessWindow(display, pid);
        if (window.width >= 1060 && (x < 0 || (window.x == x && window.y == y)))
            break;
    }
    return window;
}

// Closes the window as a window manager's close button does. The X server
// hands the editor its events in order: whatever was done to the window
// before, the editor has taken when it closes.
void closeWindow(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

std::pair<int, int> mainWindowSize(Display* display, pid_t pid)
{
    const QuarnTest::ProcessWindow window = mainWindow(display, pid);
    return {window.width, window.height};
}

bool saysLayoutIgnored(const std::string& output)
{
    return output.find("saved layout ignored") != std::string::npos;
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

// A FIFO in place of the settings file blocked the start before any window;
// a file that did not read was replaced by the defaults at the exit.
TEST(EditorProgramTest, StartsPastASettingsFileThatDoesNotReadAndKeepsIt)
{
    Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    if (!display)
        GTEST_SKIP() << "no display (run the tests through ./test, which starts a virtual X server)";
    XSetErrorHandler(ignoreXError);

    auto home = std::make_shared<Home>();
    const std::string data = home->path + "/.local/share/Quarn2D";
    std::filesystem::create_directories(data);
    const std::string config = data + "/QuarnConfig.xml";
    ::mkfifo(config.c_str(), 0600);
    Editor editor(home, {}, true);
    bool shown = false;
    for (int attempt = 0; attempt < 1200 && !shown; ++attempt) {
        sleepMs(50);
        shown = QuarnTest::findProcessWindow(display, editor.pid()).width > 0;
    }
    XCloseDisplay(display);
    EXPECT_TRUE(shown) << editor.output();
    ASSERT_EQ(::kill(editor.pid(), SIGTERM), 0);
    EXPECT_EQ(editor.wait(), 0) << editor.output();
    EXPECT_NE(editor.output().find("<" + config + "> does not read, kept as <" + config + ".bad>"), std::string::npos)
        << editor.output();
    EXPECT_TRUE(std::filesystem::is_fifo(config + ".bad"));
    EXPECT_TRUE(std::filesystem::is_regular_file(config));
}

TEST(EditorProgramTest, ShowsItsWindowOpensThePrefixedFilesAndEndsOnSigterm)
{
    Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    if (!display)
        GTEST_SKIP() << "no display (run the tests through ./test, which starts a virtual X server)";
    XSetErrorHandler(ignoreXError);

    Editor editor({"-p", "/data", "a.q2d", "b.q2d"}, true);
    const std::pair<int, int> size = mainWindowSize(display, editor.pid());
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

TEST(EditorProgramTest, DamagedLayoutFilesAreIgnoredAndTheEditorStarts)
{
    Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    if (!display)
        GTEST_SKIP() << "no display (run the tests through ./test, which starts a virtual X server)";
    XSetErrorHandler(ignoreXError);

    // Qt 6.4 crashes on the first state and loops for minutes on the second.
    const struct
    {
        const char* name;
        std::string state;
    } rows[] = {
        {"crashing state", std::string("\0\0\0\xff\0\0\0\0\xfd\0\0glyf\xfa\xfa\xfa\xfa\xff\x74\0\0\xfa\xfa\xfa", 26)},
        {"spinning state", std::string("\0\0\0\xff\0\0\0\0\xfc\x60\0\0\xfc", 13)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto home = std::make_shared<Home>();
        std::ofstream(home->dataFile("QuarnState.bin"), std::ios::binary) << row.state;
        Editor editor(home, {}, true);
        EXPECT_EQ(mainWindowSize(display, editor.pid()), std::make_pair(1060, 700));
        ASSERT_EQ(::kill(editor.pid(), SIGTERM), 0);
        EXPECT_EQ(editor.wait(), 0) << editor.output();
        // The window may show before the restore: the whole run's output.
        EXPECT_TRUE(saysLayoutIgnored(editor.output())) << editor.output();
    }
    XCloseDisplay(display);
}

TEST(EditorProgramTest, TheLayoutOfTheLastExitComesBackAndABrokenOffRestoreIsSkipped)
{
    Display* display = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
    if (!display)
        GTEST_SKIP() << "no display (run the tests through ./test, which starts a virtual X server)";
    XSetErrorHandler(ignoreXError);

    auto home = std::make_shared<Home>();
    const std::string marker = home->dataFile("QuarnLayout.restoring");
    // The first run's window is moved and its exit writes the files; the
    // second start takes them; a marker as a crash inside the restore leaves
    // it skips them, and that run's exit writes fresh ones.
    const struct
    {
        const char* name;
        bool marker;
        bool restored;
    } runs[] = {{"first", false, false}, {"second", false, true}, {"after a broken-off restore", true, false}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        if (run.marker)
            std::ofstream(marker).put('\n');
        Editor editor(home, {}, true);
        const QuarnTest::ProcessWindow window =
            run.restored ? mainWindow(display, editor.pid(), 40, 50) : mainWindow(display, editor.pid());
        EXPECT_EQ(std::make_pair(window.width, window.height), std::make_pair(1060, 700));
        if (run.restored) {
            EXPECT_EQ(std::make_pair(window.x, window.y), std::make_pair(40, 50));
        }
        if (!run.marker && !run.restored) {
            // A pause before SIGTERM did not make sure the editor had seen
            // the move; a close behind it in the same event stream does.
            XMoveWindow(display, window.window, 40, 50);
            closeWindow(display, window.window);
        } else {
            ASSERT_EQ(::kill(editor.pid(), SIGTERM), 0);
        }
        EXPECT_EQ(editor.wait(), 0) << editor.output();
        EXPECT_NE(editor.output().find("cleanup and exit ...\n"), std::string::npos) << editor.output();
        EXPECT_EQ(saysLayoutIgnored(editor.output()), run.marker) << editor.output();
        EXPECT_TRUE(std::filesystem::exists(home->dataFile("QuarnState.bin")));
        EXPECT_TRUE(std::filesystem::exists(home->dataFile("QuarnGeometry.bin")));
        EXPECT_FALSE(std::filesystem::exists(marker));
    }
    XCloseDisplay(display);
}
