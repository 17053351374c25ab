// SPDX-License-Identifier: GPL-3.0-or-later
// quarn-editor as a process: the command line without a display, and under
// the X server its window, the -p rule and the way out through SIGTERM.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::string kProgram = std::string(QUARN_TEST_BIN_DIR) + "quarn-editor";

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// One run of the editor with a home and output file of its own.
class Editor
{
public:
    Editor(const std::vector<std::string>& args, bool display)
    {
        char pattern[] = "/tmp/quarnEditorXXXXXX";
        const char* made = ::mkdtemp(pattern);
        mHome = made ? made : "/tmp";
        mOutput = mHome + "/output.txt";

        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (!display && (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0))
                continue;
            if (entry.rfind("HOME=", 0) == 0 || entry.rfind("ASAN_OPTIONS=", 0) == 0)
                continue;
            env.push_back(entry);
        }
        env.push_back("HOME=" + mHome);
        // Mesa's and D-Bus's allocations outlive a GL window; leaks of the
        // editor's own code are the in-process tests' business.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");

        std::vector<std::string> argv{kProgram};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argvp;
        for (std::string& a : argv)
            argvp.push_back(&a[0]);
        argvp.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(&e[0]);
        envp.push_back(nullptr);

        const int out = ::open(mOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        mPid = ::fork();
        if (mPid == 0) {
            if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::chdir("/") != 0)
                ::_exit(126);
            ::execve(argvp[0], argvp.data(), envp.data());
            ::_exit(127);
        }
        if (out >= 0)
            ::close(out);
    }

    ~Editor()
    {
        if (mPid > 0 && !mDone) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, nullptr, 0);
        }
        std::string command = "rm -rf '" + mHome + "'";
        if (mHome.rfind("/tmp/quarnEditor", 0) == 0)
            [[maybe_unused]] const int removed = std::system(command.c_str());
    }

    // The exit code, or -1 when it did not exit normally in time (killed then).
    int wait(double seconds = 60.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (::waitpid(mPid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(mPid, SIGKILL);
                ::waitpid(mPid, &status, 0);
                mDone = true;
                return -1;
            }
            sleepMs(20);
        }
        mDone = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid() const { return mPid; }

    std::string output() const
    {
        std::ifstream in(mOutput, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string mHome;
    std::string mOutput;
    pid_t mPid = -1;
    bool mDone = false;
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

// The size of the process's largest viewable top-level window (the splash is
// one too), found by _NET_WM_PID; 0 x 0 while there is none.
std::pair<int, int> windowSize(Display* display, pid_t pid)
{
    std::pair<int, int> size{0, 0};
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window rootOut = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &rootOut, &parent, &children, &count))
        return size;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data) {
            if (format == 32 && items == 1 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid) &&
                attributes.width * attributes.height > size.first * size.second)
                size = {attributes.width, attributes.height};
            XFree(data);
        }
    }
    if (children)
        XFree(children);
    return size;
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
        size = windowSize(display, editor.pid());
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
