// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Quarn2D {

namespace {

// Read end, write end; -1 until install().
int gPipe[2] = {-1, -1};
// Set by the first SIGINT or SIGTERM and never cleared, so every later signal takes the _exit
// branch below.
volatile sig_atomic_t gQuitting = 0;

extern "C" void quitQuarn(int)
{
    // A second signal while the orderly shutdown hangs ends the process now.
    if (gQuitting)
        ::_exit(0);
    gQuitting = 1;
    // errno is saved and restored around the write so the interrupted code never sees a value the
    // handler changed.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a pending quit.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals() = default;

QuitSignals::~QuitSignals()
{
    unwatch();
}

bool QuitSignals::install()
{
    // pipe2 runs only on the first call; a later install() reuses the pipe and only routes the
    // signals again. Both ends are non-blocking, so neither the handler's write nor the drain loop
    // can wait.
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::printf("QuitSignals::install: no pipe (%s), SIGINT and SIGTERM end the viewer at once\n",
                    std::strerror(errno));
        gPipe[0] = gPipe[1] = -1;
        return false;
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = quitQuarn;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    if (sigaction(SIGINT, &action, nullptr) != 0 || sigaction(SIGTERM, &action, nullptr) != 0) {
        std::printf("QuitSignals::install: cannot route the signals (%s), they keep their default action\n",
                    std::strerror(errno));
        return false;
    }
    return true;
}

void QuitSignals::watch()
{
    if (gPipe[0] < 0 || mNotifier)
        return;
    mNotifier = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    QObject::connect(mNotifier.get(), &QSocketNotifier::activated, [] {
        char bytes[16];
        // Reads until the non-blocking pipe is empty, so several queued bytes lead to a single
        // quit call.
        while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
}

void QuitSignals::unwatch()
{
    mNotifier.reset();
}

} // namespace Quarn2D
