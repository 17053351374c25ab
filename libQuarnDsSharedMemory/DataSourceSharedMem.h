// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataSource/DataSource.h"

namespace Quarn2D {

// Reads its variables from a System V shared-memory segment that another
// process fills: every frame decodes each variable's field as the segment
// is at that moment. The segment is attached read-only and its contents are
// untrusted.
class DataSourceSharedMem : public DataSource
{
public:
    enum ESetting { SettingKey = 0, SettingSize = 1, SettingEndian = 2 };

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

private:
    // The segment id (shmget's result), the readable size, the byte-order
    // flag and the attached segment, or null.
    int mShmId = 0;
    int mSize = 0;
    bool mSwap = false;
    const char* mSegment = nullptr;
};

} // namespace Quarn2D
