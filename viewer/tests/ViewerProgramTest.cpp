// SPDX-License-Identifier: GPL-3.0-or-later
// The two viewer programs as separate processes: the command line without a
// display, and under the X server the window, its picture and the way out.
#include "DataSourceSharedMem.h"
#include "TestViews.h"
#include "DataSource/DataSources.h"
#include "support/ChildProcess.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

// Xlib's macros break GoogleTest's headers: after them.
#include "support/ProcessWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string kBinDir = QUARN_TEST_BIN_DIR;

using QuarnTest::workDir;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// One run of a viewer: working directory "/", so that nothing is found
// relative to the test's own folder; standard output and error in a file.
class Viewer
{
public:
    Viewer(const std::string& program, const std::vector<std::string>& args, bool display,
           const std::vector<std::string>& added = {})
        : mProgram(kBinDir + program),
          mRun(mProgram, args, workDir() + "/" + program + std::to_string(++sRuns) + ".out", "/",
               display ? std::vector<std::string>{} : std::vector<std::string>{"DISPLAY=", "WAYLAND_DISPLAY="}, added)
    {
    }

    int wait(double seconds = 30.0) { return mRun.wait(seconds); }
    pid_t pid() const { return mRun.pid(); }
    const std::string& program() const { return mProgram; }
    std::string output() const { return mRun.output(); }

private:
    std::string mProgram;
    QuarnTest::ChildProcess mRun;
    static int sRuns;
};

int Viewer::sRuns = 0;

std::string usage(const std::string& program, const std::string& x)
{
    return "Usage of " + program + " :\n"
           "-cb      Clear buffer before drawing\n"
           "-h       print this help\n"
           "-hc      Hide Cursor\n"
           "-nb      hide window border\n"
           "-p       [path from where Quarn is started] default []\n"
           "-t       transparent window\n"
           "-top     Window stay on top\n"
           "-x       [Window X-Position] default [" + x + "]\n"
           "-y       [Window Y-Position] default [0]\n"
           "\n";
}

const char* const kPrograms[] = {"quarn-viewer", "quarn-viewer-ortho"};

// ---- Shared memory ---------------------------------------------------------

// Keys of this process alone: the process id keeps parallel test runs apart.
key_t segmentKey(int n)
{
    return static_cast<key_t>(0x50000 + ((getpid() & 0xffff) << 2) + n);
}

// Waits until a signal sent to a process has left its pending set, that is,
// a thread of it took the signal. False when the process ended first (a
// zombie here, not yet waited for), which leaves open whether it took it.
bool signalTaken(pid_t pid, int signal)
{
    const unsigned long long bit = 1ull << (signal - 1);
    for (int attempt = 0; attempt < 10000; ++attempt) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/status");
        bool ended = !in;
        bool pending = false;
        std::string line;
        while (std::getline(in, line)) {
            // "State:\tZ (zombie)"; the pending sets in hex, the thread's and the process's.
            if (line.rfind("State:", 0) == 0) {
                const size_t at = line.find_first_not_of(" \t", 6);
                ended = at != std::string::npos && (line[at] == 'Z' || line[at] == 'X');
            } else if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) {
                pending = pending || (std::stoull(line.substr(7), nullptr, 16) & bit) != 0;
            }
        }
        if (ended)
            return false;
        if (!pending)
            return true;
        sleepMs(1);
    }
    return false;
}

// Removes the segment of a key when the test ends, whoever made it.
class SegmentGuard
{
public:
    explicit SegmentGuard(key_t key) : mKey(key) {}
    ~SegmentGuard()
    {
        const int id = shmget(mKey, 0, 0);
        if (id >= 0)
            shmctl(id, IPC_RMID, nullptr);
    }

private:
    key_t mKey;
};

// An empty picture fed by a shared-memory source of the key, which the
// viewer makes when no writer has.
bool writeSegmentView(const std::string& path, key_t key)
{
    using namespace Quarn2D;
    View view;
    ViewerTest::setWorkspace(view, 0, 0, 160, 120, Color(0, 0, 64, 255));
    SmartPtr<DataSource> source = DataSources::instance().createDataSource(601);
    if (source.isNull())
        return false;
    source->info()->userName = "Segment";
    source->setDsProperty(DataSourceSharedMem::SettingKey, DsValue{std::to_string(key), double(key)});
    source->setDsProperty(DataSourceSharedMem::SettingSize, DsValue{"64", 64.0});
    view.dataSources().append(source);
    view.objects().append(ViewerTest::rectangle(80, 60, 100, 60, Color(255, 0, 0)));
    return view.saveView(path, false);
}

// ---- X side ----------------------------------------------------------------

int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

using WindowState = QuarnTest::ProcessWindow;

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB, rows from the top

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    bool operator==(const Picture& o) const { return width == o.width && height == o.height && pixels == o.pixels; }
};

Picture grab(Display* display, const WindowState& state)
{
    Picture picture;
    XImage* image = XGetImage(display, state.window, 0, 0, static_cast<unsigned>(state.width),
                              static_cast<unsigned>(state.height), AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture.width = state.width;
    picture.height = state.height;
    for (int y = 0; y < state.height; ++y)
        for (int x = 0; x < state.width; ++x)
            picture.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffffu);
    XDestroyImage(image);
    return picture;
}

int channel(uint32_t p, int shift)
{
    return static_cast<int>((p >> shift) & 0xff);
}

bool near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance)
            return false;
    return true;
}

// Pixels of a that are neither near b's pixel at the same place nor within
// the range that b's 3 x 3 neighbourhood spans: an edge drawn one pixel
// apart, or covered a little differently, still counts as the same.
int mismatches(const Picture& a, const Picture& b)
{
    const int tolerance = 8;
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const uint32_t p = a.at(x, y);
            if (near(p, b.at(x, y), tolerance))
                continue;
            bool inside = true;
            for (int shift : {0, 8, 16}) {
                int lo = 255;
                int hi = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = std::clamp(x + dx, 0, a.width - 1);
                        const int ny = std::clamp(y + dy, 0, a.height - 1);
                        lo = std::min(lo, channel(b.at(nx, ny), shift));
                        hi = std::max(hi, channel(b.at(nx, ny), shift));
                    }
                const int c = channel(p, shift);
                inside = inside && c >= lo - tolerance && c <= hi + tolerance;
            }
            if (!inside)
                ++count;
        }
    }
    return count;
}

class ViewerProgramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY") || !(display = XOpenDisplay(nullptr)))
            GTEST_SKIP() << "no display (run the tests through ./test, which starts a virtual X server)";
        XSetErrorHandler(ignoreXError);
    }
    void TearDown() override
    {
        if (display)
            XCloseDisplay(display);
    }

    // Waits until the window stands at (x, y) and its picture is drawn:
    // shows more than one colour and, for a still view, holds still.
    bool settle(const Viewer& viewer, int x, int y, WindowState& state, Picture& picture, bool still = true)
    {
        Picture previous;
        for (int attempt = 0; attempt < 600; ++attempt) {
            sleepMs(50);
            state = QuarnTest::findProcessWindow(display, viewer.pid());
            if (!state.window || state.x != x || state.y != y)
                continue;
            picture = grab(display, state);
            const bool drawn = !picture.pixels.empty() &&
                               std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                           [&](uint32_t c) { return c != picture.pixels.front(); });
            if (drawn && (!still || picture == previous))
                return true;
            previous = picture;
        }
        return false;
    }

    Display* display = nullptr;
};

} // namespace

TEST(ViewerCommandLineTest, UsageAndBadOptionsNeedNoDisplay)
{
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        std::string before;
        std::string x;
    } cases[] = {
        {"help among other options", {"-nb", "-x", "5", "-h", "view.q2d"}, "", "5"},
        {"a position that is no number", {"-x", "abc", "view.q2d"}, "invalid number for -x: abc\n", "abc"},
        {"a position beyond int", {"-x", "99999999999"}, "invalid number for -x: 99999999999\n", "99999999999"},
        {"an option of Qt", {"-platform", "offscreen"}, "unknown option -platform\n", "0"},
    };
    for (const char* program : kPrograms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(program) + ": " + c.name);
            Viewer viewer(program, c.args, false);
            EXPECT_EQ(viewer.wait(), 0);
            EXPECT_EQ(viewer.output(), c.before + usage(viewer.program(), c.x));
        }
    }
}

TEST_F(ViewerProgramTest, BothBuildsShowTheViewAtThePositionAndEndOnSigterm)
{
    ASSERT_TRUE(ViewerTest::writePictureView(workDir() + "/picture.q2d"));
    // Side by side, so that neither covers the other, nor the example's
    // window below, nor a window Qt places at the top-left corner.
    const int xs[2] = {700, 900};
    const int y = 850;
    std::unique_ptr<Viewer> viewers[2];
    for (int i = 0; i < 2; ++i)
        viewers[i] = std::make_unique<Viewer>(
            kPrograms[i],
            std::vector<std::string>{"-x", std::to_string(xs[i]), "-y", std::to_string(y), "-p", workDir(), "picture.q2d"},
            true);

    Picture pictures[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kPrograms[i]);
        Viewer& viewer = *viewers[i];
        WindowState state;
        ASSERT_TRUE(settle(viewer, xs[i], y, state, pictures[i]))
            << "window at " << state.x << ", " << state.y << "\n" << viewer.output();
        EXPECT_EQ(state.width, 160);
        EXPECT_EQ(state.height, 120);

        // Workspace (20, 10) at the lower-left corner, y upwards.
        const Picture& p = pictures[i];
        const int bottom = p.height - 1;
        const struct
        {
            const char* name;
            int x, y;
            uint32_t expected;
        } probes[] = {{"red box at the lower-left corner", 3, bottom - 3, 0xff0000},
                      {"right of the red box", 45, bottom - 3, 0x282828},
                      {"above the red box", 3, bottom - 35, 0x282828},
                      {"green disc", 100, bottom - 40, 0x00c800},
                      {"blue bar", 80, bottom - 100, 0x0000ff},
                      {"upper right corner", 155, 3, 0x282828}};
        for (const auto& probe : probes) {
            SCOPED_TRACE(probe.name);
            EXPECT_TRUE(near(p.at(probe.x, probe.y), probe.expected, 8)) << std::hex << p.at(probe.x, probe.y);
        }
        // The fonts come from beside the program although it runs in "/".
        const auto white = std::count_if(p.pixels.begin(), p.pixels.end(),
                                         [](uint32_t c) { return near(c, 0xffffff, 40); });
        EXPECT_GT(white, 30) << "the text shows";
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(kPrograms[i]);
        ASSERT_EQ(::kill(viewers[i]->pid(), SIGTERM), 0);
        EXPECT_EQ(viewers[i]->wait(), 0) << viewers[i]->output();
    }
    ASSERT_EQ(pictures[0].width, pictures[1].width);
    ASSERT_EQ(pictures[0].height, pictures[1].height);
    EXPECT_EQ(mismatches(pictures[0], pictures[1]), 0);
    EXPECT_EQ(mismatches(pictures[1], pictures[0]), 0);
}

TEST_F(ViewerProgramTest, TheExampleOpensAtItsSizeWithItsTexts)
{
    Viewer viewer("quarn-viewer", {"-x", "0", "-y", "600", QUARN_EXAMPLE_FILE}, true);
    WindowState state;
    Picture picture;
    // The example moves: its picture never holds still. Its first frames
    // come before the texts' glyphs are ready, so look a little later.
    ASSERT_TRUE(settle(viewer, 0, 600, state, picture, false)) << viewer.output();
    sleepMs(500);
    picture = grab(display, state);
    EXPECT_EQ(state.width, 640);
    EXPECT_EQ(state.height, 400);
    // The title, the captions and the button's text are white.
    const auto white = std::count_if(picture.pixels.begin(), picture.pixels.end(),
                                     [](uint32_t c) { return near(c, 0xffffff, 40); });
    EXPECT_GT(white, 200) << "the texts show";
    ASSERT_EQ(::kill(viewer.pid(), SIGINT), 0);
    EXPECT_EQ(viewer.wait(), 0) << viewer.output();
}

TEST_F(ViewerProgramTest, SignalsInARowStillStopTheViewAndReleaseItsSegment)
{
    // Two different signals are both delivered, one right after the other;
    // two of the same kind only when the first was taken before the second
    // was sent, else they merge into one.
    const struct
    {
        const char* name;
        int first, second;
        bool afterFirstTaken;
    } cases[] = {
        {"SIGTERM then SIGINT at once", SIGTERM, SIGINT, false},
        {"SIGINT twice", SIGINT, SIGINT, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const key_t key = segmentKey(++n);
        const std::string path = workDir() + "/segment" + std::to_string(n) + ".q2d";
        ASSERT_TRUE(writeSegmentView(path, key));
        // Both signals count as taken once neither is pending while the
        // viewer still runs. A viewer that ended before that shows nothing
        // of the second: another run then. A run that failed ends the case.
        bool bothTaken = false;
        bool failed = false;
        int endedEarly = 0;
        for (int run = 0; run < 5 && !bothTaken && !failed; ++run) {
            SegmentGuard guard(key);
            Viewer viewer("quarn-viewer", {"-x", "300", "-y", "850", path}, true);
            bool running = false;
            for (int attempt = 0; attempt < 600 && !running; ++attempt) {
                sleepMs(50);
                running =
                    shmget(key, 0, 0) >= 0 && QuarnTest::findProcessWindow(display, viewer.pid()).window != 0;
            }
            if (!running) {
                ADD_FAILURE() << "the viewer did not come up with its window and segment\n" << viewer.output();
                failed = true;
                break;
            }

            EXPECT_EQ(::kill(viewer.pid(), c.first), 0);
            if (!c.afterFirstTaken || signalTaken(viewer.pid(), c.first)) {
                EXPECT_EQ(::kill(viewer.pid(), c.second), 0);
                bothTaken = signalTaken(viewer.pid(), c.first) && signalTaken(viewer.pid(), c.second);
            }
            const int status = viewer.wait();
            const bool released = shmget(key, 0, 0) < 0;
            EXPECT_EQ(status, 0) << viewer.output();
            EXPECT_TRUE(released) << "the segment was left behind\n" << viewer.output();
            failed = status != 0 || !released;
            if (!bothTaken)
                ++endedEarly;
        }
        if (!failed) {
            EXPECT_TRUE(bothTaken) << "in all " << endedEarly
                                   << " runs the viewer ended before both signals were seen taken";
        }
    }
}

// Standard output is a file here, as in a log: a diagnostic is there while
// the program runs, not only at its exit.
TEST_F(ViewerProgramTest, WritesItsDiagnosticsWhileItRuns)
{
    // D-Bus's start of a session bus flushes standard output once, early;
    // an address that cannot be reached leaves the program's own lines alone.
    Viewer viewer("quarn-viewer", {"-x", "300", "-y", "850", "-p", workDir(), "missing.q2d"}, true,
                  {"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"});
    bool shown = false;
    for (int attempt = 0; attempt < 600 && !shown; ++attempt) {
        sleepMs(50);
        shown = QuarnTest::findProcessWindow(display, viewer.pid()).window != 0;
    }
    ASSERT_TRUE(shown) << viewer.output();
    for (int attempt = 0; attempt < 100 && viewer.output().find("missing.q2d") == std::string::npos; ++attempt)
        sleepMs(50);
    EXPECT_NE(viewer.output().find("missing.q2d"), std::string::npos) << viewer.output();

    ASSERT_EQ(::kill(viewer.pid(), SIGTERM), 0);
    EXPECT_EQ(viewer.wait(), 0) << viewer.output();
}
