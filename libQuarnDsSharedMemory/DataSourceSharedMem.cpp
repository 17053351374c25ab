// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSourceSharedMem.h"

#include "DataSource/DsFieldDecoder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

namespace Quarn2D {

namespace {

constexpr int64_t MaxKey = UINT32_MAX;

// Owner and group may write: a writer under another account shares our group.
constexpr int CreateMode = 0660;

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
    const key_t shmKey = static_cast<key_t>(static_cast<uint32_t>(key));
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
        std::perror("DataSourceSharedMem::openShm: shmget");
        std::fprintf(stderr, "key = 0x%x\n", static_cast<unsigned>(key));
        return false;
    }

    void* address = shmat(mShmId, nullptr, SHM_RDONLY);
    if (address == reinterpret_cast<void*>(-1)) {
        std::perror("DataSourceSharedMem::openShm: shmat");
        std::fprintf(stderr, "key = 0x%x\n", static_cast<unsigned>(key));
        // No stop will detach it, so a segment made just now goes again.
        if (created)
            shmctl(mShmId, IPC_RMID, nullptr);
        return false;
    }
    mSegment = static_cast<const char*>(address);

    shmid_ds status{};
    if (shmctl(mShmId, IPC_STAT, &status) < 0) {
        std::perror("DataSourceSharedMem::openShm: shmctl 1");
        std::fprintf(stderr, "id = %d\n", mShmId);
        // Without the real size no read could be bounded.
        shmdt(mSegment);
        mSegment = nullptr;
        if (created)
            shmctl(mShmId, IPC_RMID, nullptr);
        return false;
    }
    mSize = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(size), status.shm_segsz));
    return true;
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
    openShm();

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
    closeShm();
}

void DataSourceSharedMem::calculate()
{
    if (!mSegment)
        return;
    for (DsVariable& variable : mVariables)
        DsFieldDecoder::decode(variable, mSegment, mSize, mSwap);
}

} // namespace Quarn2D
