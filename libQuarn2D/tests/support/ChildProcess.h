// SPDX-License-Identifier: GPL-3.0-or-later
// A built program started as a separate process, its standard output and
// error in a file; killed when a test leaves it running.
#pragma once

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

namespace QuarnTest {

class ChildProcess
{
public:
    // The test's environment without the entries starting with one of
    // dropped, then added; the process runs in folder.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& output,
                 const std::string& folder, const std::vector<std::string>& dropped = {},
                 const std::vector<std::string>& added = {})
        : mOutput(output)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            bool keep = entry.rfind("ASAN_OPTIONS=", 0) != 0;
            for (const std::string& prefix : dropped)
                keep = keep && entry.rfind(prefix, 0) != 0;
            if (keep)
                env.push_back(entry);
        }
        env.insert(env.end(), added.begin(), added.end());
        // Mesa's and D-Bus's allocations outlive a GL window and are reported
        // at exit under names already unloaded; leaks of the programs' own
        // code are the in-process tests' business.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0");

        std::vector<std::string> argv{program};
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
            if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::chdir(folder.c_str()) != 0)
                ::_exit(126);
            ::execve(argvp[0], argvp.data(), envp.data());
            ::_exit(127);
        }
        if (out >= 0)
            ::close(out);
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    ~ChildProcess()
    {
        if (mPid > 0 && !mDone) {
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, nullptr, 0);
        }
    }

    // The exit code, or -1 when it did not exit normally in time (killed then).
    int wait(double seconds)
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
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
    std::string mOutput;
    pid_t mPid = -1;
    bool mDone = false;
};

} // namespace QuarnTest
