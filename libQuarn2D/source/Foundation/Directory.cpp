// SPDX-License-Identifier: GPL-3.0-or-later
#include "Directory.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace Quarn2D {

namespace {

// stat follows symbolic links, so a link to a directory counts; isRealDirectory uses lstat and
// does not.
bool isDirectory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRealDirectory(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isDotEntry(const char* name)
{
    // Only "." and ".." are skipped; other names starting with a dot are listed.
    return (name[0] == '.' && name[1] == 0) || (name[0] == '.' && name[1] == '.' && name[2] == 0);
}

} // namespace

Directory::Directory(const std::string& path) : mPath(path)
{
    // The trailing slash lets readDirectory append entry names without a separator.
    if (!mPath.empty() && mPath.back() != '/')
        mPath += '/';
}

bool Directory::exists() const
{
    return exists(mPath);
}

bool Directory::exists(const std::string& path)
{
    return isDirectory(path);
}

std::vector<std::string> Directory::entryList(bool recursive, bool followLinks)
{
    // Clearing both lists makes each call return only its own listing and lets the next recursive
    // listing re-enter directories.
    mEntries.clear();
    mVisited.clear();
    readDirectory(mPath, recursive, followLinks);
    mVisited.clear();
    return mEntries;
}

void Directory::readDirectory(const std::string& dir, bool recursive, bool followLinks)
{
    struct stat self;
    // Identity is the (device, inode) pair of the followed path, so a directory reached twice
    // through links is read once; flat listings skip this bookkeeping.
    if (recursive && stat(dir.c_str(), &self) == 0) {
        const std::pair<unsigned long long, unsigned long long> id(self.st_dev, self.st_ino);
        if (std::find(mVisited.begin(), mVisited.end(), id) != mVisited.end())
            return;
        mVisited.push_back(id);
    }
    DIR* handle = opendir(dir.c_str());
    if (!handle)
        return;
    while (struct dirent* entry = readdir(handle)) {
        if (isDotEntry(entry->d_name))
            continue;
        const std::string fullPath = dir + entry->d_name;
        // A directory that is entered is not itself listed, so empty directories do not appear in
        // a recursive listing.
        if (recursive && (followLinks ? isDirectory(fullPath) : isRealDirectory(fullPath)))
            readDirectory(fullPath + "/", true, followLinks);
        else
            mEntries.push_back(fullPath);
    }
    closedir(handle);
}

std::vector<std::string> Directory::subDirectories(const std::string& path)
{
    std::vector<std::string> result;
    DIR* handle = opendir(path.c_str());
    if (!handle)
        return result;
    while (struct dirent* entry = readdir(handle)) {
        if (isDotEntry(entry->d_name))
            continue;
        // The separator is always added, so a path already ending in '/' yields names containing
        // "//".
        const std::string full = path + "/" + entry->d_name;
        if (isDirectory(full))
            result.push_back(full);
    }
    closedir(handle);
    return result;
}

bool Directory::createDirectoryRecursive(const std::string& path)
{
    if (isDirectory(path))
        return true;
    // Each prefix ending just before a separator is created in turn, "a/b/c" giving "a", "a/b" and
    // then the full path; starting at 1 avoids an empty prefix for a leading '/', and mkdir
    // failures on existing prefixes are ignored.
    for (size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/' || path[i] == '\\')
            mkdir(path.substr(0, i).c_str(), 0777);
    mkdir(path.c_str(), 0777);
    struct stat st;
    // Success is judged only by whether the path exists afterwards; mkdir's return values are not
    // consulted.
    return stat(path.c_str(), &st) == 0;
}

std::string Directory::extractPathFomFile(const std::string& file)
{
    // An existing directory comes back unchanged; otherwise the text before the last '/' is
    // returned, "a/b.txt" giving "a" and "/x" giving an empty string.
    if (isDirectory(file))
        return file;
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

} // namespace Quarn2D
