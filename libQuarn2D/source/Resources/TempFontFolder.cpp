// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempFontFolder.h"

#include "Foundation/Message.h"
#include "Foundation/MiscFile.h"
#include "Foundation/StandardLocations.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Quarn2D {

namespace {

// mkostemp fills the six X; font files always end in ".ttf" or ".TTF".
const char kRecordPrefix[] = ".fontsInUse-";
const size_t kRecordPrefixLength = sizeof kRecordPrefix - 1;
const size_t kRecordRandomLength = 6;
// A record holds file names of one folder; anything longer is not ours.
const size_t kMaxRecordBytes = size_t(4) << 20;

struct Entry
{
    std::string name;
    dev_t device;
    ino_t inode;
};

// The files (not sub-folders) of the folder open as dir.
std::vector<Entry> listFiles(DIR* dir)
{
    std::vector<Entry> files;
    const int fd = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat status;
        if (fstatat(fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(status.st_mode))
            continue;
        files.push_back({name, status.st_dev, status.st_ino});
    }
    return files;
}

// The names a record lists, separated by NUL (a name may hold a line break).
void readNames(int fd, std::set<std::string>& names)
{
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || bytes.size() + static_cast<size_t>(n) > kMaxRecordBytes)
            break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    size_t start = 0;
    for (size_t end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', start)) {
        if (end > start)
            names.insert(bytes.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

TempFontFolder::TempFontFolder(std::string folder) : mFolder(std::move(folder))
{
    if (!mFolder.empty() && mFolder.back() != '/')
        mFolder += '/';
}

TempFontFolder::~TempFontFolder()
{
    if (mFd >= 0 && mOwner == getpid())
        release();
}

TempFontFolder& TempFontFolder::instance()
{
    static TempFontFolder folder(StandardLocations::tempFontPath());
    return folder;
}

bool TempFontFolder::isRecord(const std::string& name)
{
    if (name.size() != kRecordPrefixLength + kRecordRandomLength ||
        name.compare(0, kRecordPrefixLength, kRecordPrefix) != 0)
        return false;
    for (size_t i = kRecordPrefixLength; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

void TempFontFolder::start()
{
    if (mStarted)
        return;
    mStarted = true;
    sweep();
    claimAll();
}

bool TempFontFolder::openRecord()
{
    if (mFd >= 0)
        return true;
    // A sweep may take a record that is made but not yet locked for an ended
    // program's and delete it: then another one is made.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string path = mFolder + kRecordPrefix + std::string(kRecordRandomLength, 'X');
        const int fd = mkostemp(&path[0], O_CLOEXEC);
        if (fd < 0) {
            logMsg("TempFontFolder::claim: no record can be kept in <%s>: %s, its fonts may be swept by another "
                   "program\n",
                   mFolder.c_str(), std::strerror(errno));
            return false;
        }
        struct stat opened, named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            mFd = fd;
            mOwner = getpid();
            mRecord = path.substr(mFolder.size());
            return true;
        }
        ::close(fd);
    }
    logMsg("TempFontFolder::claim: no record can be kept in <%s>, its fonts may be swept by another program\n",
           mFolder.c_str());
    return false;
}

bool TempFontFolder::claim(const std::string& name)
{
    if (mClaimed.count(name))
        return true;
    if (!openRecord())
        return false;
    if (!Misc::writeAll(mFd, name.c_str(), name.size() + 1)) {
        logMsg("TempFontFolder::claim: <%s> cannot be recorded: %s, it may be swept by another program\n",
               name.c_str(), std::strerror(errno));
        return false;
    }
    mClaimed.insert(name);
    return true;
}

void TempFontFolder::claimAll()
{
    DIR* dir = opendir(mFolder.c_str());
    if (!dir)
        return;
    const std::vector<Entry> files = listFiles(dir);
    closedir(dir);
    std::string names;
    std::vector<std::string> added;
    for (const Entry& file : files) {
        if (isRecord(file.name) || mClaimed.count(file.name))
            continue;
        names.append(file.name).push_back('\0');
        added.push_back(file.name);
    }
    if (added.empty() || !openRecord())
        return;
    if (!Misc::writeAll(mFd, names.data(), names.size())) {
        logMsg("TempFontFolder::claimAll: the fonts of <%s> cannot be recorded: %s, they may be swept by another "
               "program\n",
               mFolder.c_str(), std::strerror(errno));
        return;
    }
    mClaimed.insert(added.begin(), added.end());
}

bool TempFontFolder::isClaimed(const std::string& name, const std::set<std::string>& claimed) const
{
    if (claimed.count(name))
        return true;
    // The copy being written beside a claimed file (name + ".XXXXXX").
    const size_t n = name.size();
    return n > 7 && name[n - 7] == '.' && claimed.count(name.substr(0, n - 7));
}

void TempFontFolder::sweep()
{
    DIR* dir = opendir(mFolder.c_str());
    if (!dir)
        return;
    const int fd = dirfd(dir);
    // The files first, then who claims them: a program claims a file before
    // writing it, so one listed here was claimed before the records are read.
    const std::vector<Entry> files = listFiles(dir);
    std::set<std::string> claimed = mClaimed;
    for (const Entry& file : files) {
        if (!isRecord(file.name) || file.name == mRecord)
            continue;
        const int record = openat(fd, file.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (record < 0)
            continue;
        // Its program holds the lock for as long as it runs.
        if (flock(record, LOCK_EX | LOCK_NB) == 0)
            unlinkat(fd, file.name.c_str(), 0);
        else
            readNames(record, claimed);
        ::close(record);
    }
    for (const Entry& file : files) {
        if (isRecord(file.name) || isClaimed(file.name, claimed))
            continue;
        // Only the file that was listed: one written since under that name stays.
        struct stat status;
        if (fstatat(fd, file.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_dev == file.device &&
            status.st_ino == file.inode)
            unlinkat(fd, file.name.c_str(), 0);
    }
    closedir(dir);
}

void TempFontFolder::release()
{
    if (mFd >= 0) {
        unlink((mFolder + mRecord).c_str());
        ::close(mFd);
    }
    mFd = -1;
    mRecord.clear();
    mClaimed.clear();
    sweep();
}

} // namespace Quarn2D
