// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuitSignals.h"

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
// A plain copy of the Repeat choice, made in install(), because the handler can read only such
// flags.
volatile sig_atomic_t gEndOnRepeat = 0;
// Set by the first signal and never reset, so with gEndOnRepeat every later signal ends the
// process.
volatile sig_atomic_t gSignalled = 0;

extern "C" void onQuitSignal(int signal)
{
    if (gEndOnRepeat && gSignalled)
        ::_exit(0);
    gSignalled = 1;
    const int saved = errno;
    // The signal number is written as one byte; it is never 0, which the reader treats as no
    // signal read.
    const char byte = static_cast<char>(signal);
    // A full pipe already holds a pending signal.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(Reaction reaction, Repeat repeat)
    : mReaction(std::move(reaction))
    , mRepeat(repeat)
{
}

QuitSignals::~QuitSignals()
{
    unwatch();
}

bool QuitSignals::install()
{
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::printf("QuitSignals::install: no pipe (%s), SIGINT and SIGTERM end the program at once\n",
                    std::strerror(errno));
        gPipe[0] = gPipe[1] = -1;
        return false;
    }
    // Set before the handler is routed, so even the first signal sees the chosen repeat behaviour.
    gEndOnRepeat = mRepeat == Repeat::EndAtOnce ? 1 : 0;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets interrupted system calls resume instead of failing with EINTR.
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
    // Without a pipe there is nothing to watch; a second call keeps the notifier it already has.
    if (gPipe[0] < 0 || mNotifier)
        return;
    mNotifier = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    QObject::connect(mNotifier.get(), &QSocketNotifier::activated, [this] {
        // Drained before the reaction runs: a signal during the reaction
        // (a question box runs its own loop) wakes the notifier again.
        char bytes[16];
        int signal = 0;
        ssize_t count = 0;
        // Only the last byte read survives: with SIGINT then SIGTERM queued, the reaction runs
        // once, with SIGTERM.
        while ((count = ::read(gPipe[0], bytes, sizeof bytes)) > 0)
            signal = static_cast<unsigned char>(bytes[count - 1]);
        // No bytes read, as on a wake-up whose bytes were already drained, means no reaction.
        if (signal != 0 && mReaction)
            mReaction(signal);
    });
}

void QuitSignals::unwatch()
{
    mNotifier.reset();
}

} // namespace Quarn2D
