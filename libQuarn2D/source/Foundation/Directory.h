// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace Quarn2D {

// Directory existence, listing and recursive creation. Never throws, never
// prints: an unreadable directory lists nothing.
class Directory
{
public:
    // The stored path gets a trailing "/" unless it is empty.
    explicit Directory(const std::string& path);

    const std::string& path() const { return mPath; }
    bool exists() const;
    static bool exists(const std::string& path);

    // Lists the stored path; a recursive listing replaces each directory by
    // its contents, a flat one lists sub-directories like files. Without
    // followLinks a recursive listing does not enter symbolic links to
    // directories (they are listed like files).
    std::vector<std::string> entryList(bool recursive, bool followLinks = true);
    static std::vector<std::string> subDirectories(const std::string& path);
    static bool createDirectoryRecursive(const std::string& path);
    static std::string extractPathFomFile(const std::string& file);

private:
    void readDirectory(const std::string& dir, bool recursive, bool followLinks);

    std::vector<std::string> mEntries;
    std::string mPath;
    // Directories entered by the running recursive listing (device, inode),
    // so that a link loop ends.
    std::vector<std::pair<unsigned long long, unsigned long long>> mVisited;
};

} // namespace Quarn2D
