// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT and SIGTERM reach a program through its event loop.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace Quarn2D {

// The handler only writes the signal's number into a pipe (async-signal-safe);
// the event loop watches the pipe and runs the reaction on the GUI thread,
// once per wake-up however many signals came. A signal that comes before
// watch() waits in the pipe.
class QuitSignals
{
public:
    using Reaction = std::function<void(int signal)>;
    // What a signal that comes while the first is still pending or handled does.
    enum class Repeat {
        EndAtOnce, // the process ends at once (a hanging shutdown is cut short)
        React,     // it is delivered like the first
    };

    QuitSignals(Reaction reaction, Repeat repeat);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Makes the pipe and routes both signals to it; false, with one line,
    // when either fails (the signals then keep their default action).
    bool install();
    // Starts watching the pipe; needs the application object.
    void watch();
    // Stops watching; before the application object goes.
    void unwatch();

private:
    Reaction mReaction;
    Repeat mRepeat;
    std::unique_ptr<QSocketNotifier> mNotifier;
};

} // namespace Quarn2D
