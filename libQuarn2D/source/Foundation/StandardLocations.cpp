// SPDX-License-Identifier: GPL-3.0-or-later
#include "StandardLocations.h"

#include "Directory.h"

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace Quarn2D {

std::string StandardLocations::mApplicationName;
std::string StandardLocations::mOrganisationName;
std::string StandardLocations::mDataPath;
std::string StandardLocations::mUserFontPath;
std::string StandardLocations::mTempFontPath;
std::string StandardLocations::mBackupPath;
std::string StandardLocations::mQuarnFontPath;
// All getters test this flag, so the first getter call computes every path at once.
bool StandardLocations::mInitDone = false;

namespace {

// Without HOME the account's home directory from the password database
// stands in, so nothing is ever created at the root of the file system.
const char* homeDirectory()
{
    // An empty HOME is treated like an unset one.
    const char* home = std::getenv("HOME");
    if (home && *home) {
        std::printf("HOME: <%s>\n", home);
        return home;
    }
    const struct passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    // With neither source, init leaves mDataPath empty and creates nothing.
    return nullptr;
}

// Failures are silent: later file operations on the path report their own.
void ensure(const std::string& path)
{
    // Existing directories are left alone, so only missing ones trigger a recursive create.
    if (!Directory(path).exists())
        Directory::createDirectoryRecursive(path);
}

} // namespace

void StandardLocations::setApplicationName(std::string name)
{
    mApplicationName = std::move(name);
}

void StandardLocations::setOrganisationName(std::string name)
{
    mOrganisationName = std::move(name);
}

void StandardLocations::init()
{
    // Set before the work is done, so a failed home lookup is not retried by later getters; only
    // an explicit init call repeats it.
    mInitDone = true;
    const char* home = homeDirectory();
    if (home)
        mDataPath = std::string(home) + "/.local/share/" + mApplicationName;
    const bool known = !mDataPath.empty();
    if (known)
        ensure(mDataPath);
    // With an empty data path these become "/fonts/", "/fontsTmp/" and "/backup/"; they are
    // returned but not created.
    mUserFontPath = mDataPath + "/fonts/";
    mTempFontPath = mDataPath + "/fontsTmp/";
    mBackupPath = mDataPath + "/backup/";
    if (known) {
        ensure(mUserFontPath);
        ensure(mTempFontPath);
        ensure(mBackupPath);
    }
    // Relative to the process's working directory, and never created here.
    mQuarnFontPath = "../fonts/";
    std::printf("DataPath: <%s>\n", mDataPath.c_str());
}

std::string StandardLocations::dataPath()
{
    if (!mInitDone)
        init();
    return mDataPath;
}

std::string StandardLocations::userFontPath()
{
    if (!mInitDone)
        init();
    return mUserFontPath;
}

std::string StandardLocations::tempFontPath()
{
    if (!mInitDone)
        init();
    return mTempFontPath;
}

std::string StandardLocations::quarnFontPath()
{
    if (!mInitDone)
        init();
    return mQuarnFontPath;
}

std::string StandardLocations::backupPath()
{
    if (!mInitDone)
        init();
    return mBackupPath;
}

} // namespace Quarn2D
