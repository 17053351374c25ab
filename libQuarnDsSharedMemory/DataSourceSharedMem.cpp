// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSourceSharedMem.h"

#include "DataSource/DsFieldDecoder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

namespace Quarn2D {

namespace {

constexpr int64_t MaxKey = UINT32_MAX;

// Owner and group may write: a writer under another account shares our group.
constexpr int CreateMode = 0660;

// Seconds between two looks at whether the writer replaced its segment.
constexpr double CheckInterval = 1.0;

std::string format(const char* text, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* text, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, text);
    std::vsnprintf(buffer, sizeof buffer, text, args);
    va_end(args);
    return buffer;
}

} // namespace

DataSourceSharedMem::DataSourceSharedMem()
{
    mInfo.name = "SHM Data";
    mInfo.userName = "Shm";
    mInfo.id = 601;
    mInfo.create = &DataSourceSharedMem::create;

    DsProperty p;
    p.setId(SettingKey);
    p.setName("Key");
    p.setType(DsTextLine);
    addProperty(p);

    p.clear();
    p.setId(SettingSize);
    p.setName("Size");
    p.setType(DsTextLine);
    addProperty(p);

    addProperty(DsFieldDecoder::endianProperty(SettingEndian));
    DsFieldDecoder::addParameterProperties(*this);
}

DataSourceSharedMem::~DataSourceSharedMem()
{
    if (mSegment)
        closeShm();
}

DataSource* DataSourceSharedMem::create()
{
    return new DataSourceSharedMem;
}

bool DataSourceSharedMem::openShm()
{
    // Attaching again must not leave the earlier attachment behind.
    if (mSegment)
        closeShm();
    mSegment = nullptr;
    mSize = 0;

    // Key and size come from a view file: refused unless they are whole
    // numbers of the range, never clamped or wrapped into another segment.
    const DsValue keySetting = dsProperty(SettingKey);
    const DsValue sizeSetting = dsProperty(SettingSize);
    int64_t key = 0;
    int64_t size = 0;
    if (!DsFieldDecoder::settingInteger(keySetting.number, 0, MaxKey, key)) {
        std::printf("DataSourceSharedMem::openShm: Key <%s> is not a whole number in 0..%lld, no segment is attached\n",
                    keySetting.text.c_str(), static_cast<long long>(MaxKey));
        return false;
    }
    if (!DsFieldDecoder::settingInteger(sizeSetting.number, 0, INT_MAX, size)) {
        std::printf("DataSourceSharedMem::openShm: Size <%s> is not a whole number in 0..%d, no segment is attached\n",
                    sizeSetting.text.c_str(), INT_MAX);
        return false;
    }

    // An existing segment is opened asking for read access only; a new one
    // is made exclusively, so that we know it is ours.
    mKey = static_cast<unsigned>(key);
    mWanted = static_cast<int>(size);
    const key_t shmKey = static_cast<key_t>(mKey);
    const size_t bytes = static_cast<size_t>(size);
    mShmId = -1;
    bool created = false;
    if (shmKey != IPC_PRIVATE)
        mShmId = shmget(shmKey, bytes, SHM_R);
    if (mShmId < 0 && (shmKey == IPC_PRIVATE || errno == ENOENT)) {
        mShmId = shmget(shmKey, bytes, IPC_CREAT | IPC_EXCL | CreateMode);
        created = mShmId >= 0;
        // A writer made it between the two calls.
        if (mShmId < 0 && errno == EEXIST)
            mShmId = shmget(shmKey, bytes, SHM_R);
    }
    if (mShmId < 0) {
        const bool invalid = errno == EINVAL;
        std::perror("DataSourceSharedMem::openShm: shmget");
        std::fprintf(stderr, "key = 0x%x\n", mKey);
        // The kernel says only "invalid" when the writer's segment is too small.
        const std::string shortfall = invalid ? sizeShortfall() : std::string();
        if (!shortfall.empty())
            std::fprintf(stderr, "DataSourceSharedMem::openShm: %s, no segment is attached\n", shortfall.c_str());
        return false;
    }

    const char* call = nullptr;
    if (!attachId(mShmId, call)) {
        std::fprintf(stderr, "DataSourceSharedMem::openShm: %s: %s\n", call, std::strerror(errno));
        if (std::strcmp(call, "shmat") == 0)
            std::fprintf(stderr, "key = 0x%x\n", mKey);
        else
            std::fprintf(stderr, "id = %d\n", mShmId);
        // No stop will detach it, so a segment made just now goes again.
        if (created)
            shmctl(mShmId, IPC_RMID, nullptr);
        return false;
    }
    return true;
}

bool DataSourceSharedMem::attachId(int id, const char*& call)
{
    void* address = shmat(id, nullptr, SHM_RDONLY);
    if (address == reinterpret_cast<void*>(-1)) {
        call = "shmat";
        return false;
    }
    shmid_ds status{};
    if (shmctl(id, IPC_STAT, &status) < 0) {
        call = "shmctl 1";
        // Without the real size no read could be bounded.
        const int error = errno;
        shmdt(address);
        errno = error;
        return false;
    }
    mSegment = static_cast<const char*>(address);
    mSize = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(mWanted), status.shm_segsz));
    return true;
}

std::string DataSourceSharedMem::sizeShortfall() const
{
    if (static_cast<key_t>(mKey) == IPC_PRIVATE)
        return std::string();
    const int id = shmget(static_cast<key_t>(mKey), 0, 0);
    shmid_ds status{};
    if (id < 0 || shmctl(id, IPC_STAT, &status) < 0 || status.shm_segsz >= static_cast<uint64_t>(mWanted))
        return std::string();
    return format("segment 0x%x has %llu bytes, Size asks for %d", mKey,
                  static_cast<unsigned long long>(status.shm_segsz), mWanted);
}

bool DataSourceSharedMem::closeShm()
{
    // Only a stop that detached may remove: a source that never attached
    // must not destroy a segment of the same id.
    if (!mSegment)
        return true;
    const int detached = shmdt(mSegment);
    mSegment = nullptr;
    mSize = 0;
    if (detached < 0) {
        std::perror("DataSourceSharedMem::closeShm: shmdt");
        std::fprintf(stderr, "id = %d\n", mShmId);
        return false;
    }

    shmid_ds status{};
    if (shmctl(mShmId, IPC_STAT, &status) < 0) {
        // A segment its writer removed went with our detach.
        if (errno == EINVAL || errno == EIDRM)
            return true;
        std::perror("shmctl IPC_STAT");
        return false;
    }
    // A writer's segment stays even when nobody is attached: the writer
    // may come back to it.
    if (status.shm_nattch == 0 && status.shm_cpid == getpid() && shmctl(mShmId, IPC_RMID, nullptr) < 0) {
        std::perror("shmctl IPC_RMID");
        return false;
    }
    return true;
}

void DataSourceSharedMem::startView()
{
    mFollow = false;
    mLastFailure.clear();
    // The private key names no segment that could be looked up again: a
    // look-up would make a new one.
    if (openShm() && static_cast<key_t>(mKey) != IPC_PRIVATE) {
        mFollow = true;
        mLastCheck = now();
    }

    int64_t key = 0;
    DsFieldDecoder::settingInteger(dsProperty(SettingKey).number, 0, MaxKey, key);
    int64_t endian = 0;
    if (!DsFieldDecoder::settingInteger(dsProperty(SettingEndian).number, INT_MIN, INT_MAX, endian))
        std::printf("DataSourceSharedMem::startView: Endian <%s> is not a choice, the fields are read little-endian\n",
                    dsProperty(SettingEndian).text.c_str());
    mSwap = endian != 0;

    std::printf("DataSourceSharedMem::startView key %d size %d <%s> fd %d test 0x%x mSwap %d\n",
                static_cast<int>(static_cast<uint32_t>(key)), mSize, dsProperty(SettingKey).text.c_str(), mShmId,
                0x78u, mSwap ? 1 : 0);
}

void DataSourceSharedMem::stopView()
{
    mFollow = false;
    closeShm();
}

void DataSourceSharedMem::calculate()
{
    if (mFollow)
        followWriter();
    if (!mSegment)
        return;
    for (DsVariable& variable : mVariables)
        DsFieldDecoder::decode(variable, mSegment, mSize, mSwap);
}

double DataSourceSharedMem::now() const
{
    if (mClock)
        return mClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void DataSourceSharedMem::followWriter()
{
    // Frames between two checks make no system call. A clock that went back
    // checks at once rather than never again.
    const double time = now();
    if (time >= mLastCheck && time - mLastCheck < CheckInterval)
        return;
    mLastCheck = time;

    if (mSegment) {
        if (!segmentRemoved())
            return;
        const int id = mShmId;
        closeShm();
        std::printf("DataSourceSharedMem::calculate: segment 0x%x (id %d) was removed, detached\n", mKey, id);
    }
    attachCurrent();
}

bool DataSourceSharedMem::segmentRemoved() const
{
    // Removal marks the segment for destruction and frees its key at once;
    // the memory lives on until its last user detaches.
    shmid_ds status{};
    if (shmctl(mShmId, IPC_STAT, &status) == 0 && (status.shm_perm.mode & SHM_DEST))
        return true;
    return shmget(static_cast<key_t>(mKey), 0, 0) != mShmId;
}

void DataSourceSharedMem::attachCurrent()
{
    // Read-only and never created: making the segment is the writer's job.
    const int id = shmget(static_cast<key_t>(mKey), static_cast<size_t>(mWanted), SHM_R);
    if (id < 0) {
        const int error = errno;
        const std::string shortfall = error == EINVAL ? sizeShortfall() : std::string();
        if (error == ENOENT)
            reportOnce(format("no segment 0x%x, the values stay until one appears", mKey));
        else if (!shortfall.empty())
            reportOnce(shortfall + ", the values stay until one that fits appears");
        else
            reportOnce(format("shmget of 0x%x: %s, the values stay", mKey, std::strerror(error)));
        return;
    }
    const char* call = nullptr;
    if (!attachId(id, call)) {
        reportOnce(format("%s of segment 0x%x (id %d): %s, the values stay", call, mKey, id, std::strerror(errno)));
        return;
    }
    mShmId = id;
    mLastFailure.clear();
    std::printf("DataSourceSharedMem::calculate: attached segment 0x%x (id %d), reading %d bytes\n", mKey, id, mSize);
}

void DataSourceSharedMem::reportOnce(const std::string& line)
{
    if (line == mLastFailure)
        return;
    mLastFailure = line;
    std::fprintf(stderr, "DataSourceSharedMem::calculate: %s\n", line.c_str());
}

} // namespace Quarn2D
