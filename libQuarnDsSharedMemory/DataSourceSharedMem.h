// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataSource/DataSource.h"

#include <functional>
#include <string>
#include <utility>

namespace Quarn2D {

// Reads its variables from a System V shared-memory segment that another
// process fills: every frame decodes each variable's field as the segment
// is at that moment. The segment is attached read-only and its contents are
// untrusted. A writer that restarts (removes its segment and makes a new one
// under the same key) is followed: once a second the source looks whether
// its segment was removed and, if so, moves to the one the key names now.
class DataSourceSharedMem : public DataSource
{
public:
    enum ESetting { SettingKey = 0, SettingSize = 1, SettingEndian = 2 };

    // Seconds on a clock that never goes back.
    using Clock = std::function<double()>;

    DataSourceSharedMem();
    ~DataSourceSharedMem() override;

    DataSourceSharedMem(const DataSourceSharedMem&) = delete;
    DataSourceSharedMem& operator=(const DataSourceSharedMem&) = delete;

    static DataSource* create();

    void startView() override;
    void stopView() override;
    void calculate() override;

    // Attaches the segment of the Key setting, creating it when no process
    // has; false (and a message) when that fails.
    bool openShm();
    // Detaches; removes the segment when this process made it and nobody
    // is attached any more.
    bool closeShm();

    // The steady clock when empty; tests hand in their own. Inline, so that
    // a program that has the source only through the registry can set it.
    void setClock(Clock clock) { mClock = std::move(clock); }

private:
    double now() const;
    // Once a second while a run follows the key: leaves a removed segment
    // and attaches the one the key names now.
    void followWriter();
    bool segmentRemoved() const;
    void attachCurrent();
    // Attaches the segment read-only and takes its size; on failure nothing
    // is attached and call names what failed, errno why.
    bool attachId(int id, const char*& call);
    // "segment 0x… has n bytes, Size asks for m" when the key's segment is
    // smaller than the Size setting, else empty.
    std::string sizeShortfall() const;
    // Prints a failure of the follow-up on standard error, unless it is the
    // one printed last.
    void reportOnce(const std::string& line);

    // The segment id (shmget's result), the readable size, the byte-order
    // flag and the attached segment, or null.
    int mShmId = 0;
    int mSize = 0;
    bool mSwap = false;
    const char* mSegment = nullptr;

    // The key and size of the last openShm, and whether the run follows the
    // key: after a successful start with a key other than the private one.
    unsigned mKey = 0;
    int mWanted = 0;
    bool mFollow = false;
    double mLastCheck = 0.0;
    std::string mLastFailure;
    Clock mClock;
};

} // namespace Quarn2D
