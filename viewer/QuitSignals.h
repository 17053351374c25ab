// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT and SIGTERM end the viewer through its event loop.
#pragma once

#include <memory>

class QSocketNotifier;

namespace Quarn2D {

// The handler only writes a byte into a pipe (async-signal-safe); the event
// loop watches the pipe and quits, so the program shuts down in order: the
// view is stopped and the GL objects go with their context current. A signal
// that comes before the loop runs waits in the pipe; a second signal ends the
// process at once.
class QuitSignals
{
public:
    QuitSignals();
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
    std::unique_ptr<QSocketNotifier> mNotifier;
};

} // namespace Quarn2D
