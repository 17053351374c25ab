// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <set>
#include <string>
#include <sys/types.h>

namespace Quarn2D {

// The temporary font folder that every running program shares. A program
// keeps a record there of the files it uses, locked while it runs; a file
// that no running program claims is swept away, so fonts extracted from
// views last as long as a program may save them into a view again and no
// longer than the next start.
class TempFontFolder
{
public:
    explicit TempFontFolder(std::string folder);
    // Releases the record (see release()).
    ~TempFontFolder();
    TempFontFolder(const TempFontFolder&) = delete;
    TempFontFolder& operator=(const TempFontFolder&) = delete;

    // The process's folder: the temporary font path when first asked for.
    static TempFontFolder& instance();

    // Once per process, before the font store first scans the folder: sweeps
    // what ended programs left and claims what the running ones hold.
    void start();
    // Claims a file name of the folder; done before the file is written.
    bool claim(const std::string& name);
    // Claims every file now in the folder; done before the store scans it.
    void claimAll();
    // Removes every file of the folder that no running program claims.
    void sweep();
    // Drops this program's record and sweeps; a later claim starts a new one.
    void release();

    const std::string& folder() const { return mFolder; }
    // A record's name: never a font file's.
    static bool isRecord(const std::string& name);

private:
    bool openRecord();
    bool isClaimed(const std::string& name, const std::set<std::string>& claimed) const;

    std::string mFolder;
    // Our record's file name, its descriptor (holding the lock) and the
    // process that made it: a forked child must not drop it.
    std::string mRecord;
    int mFd = -1;
    pid_t mOwner = 0;
    bool mStarted = false;
    std::set<std::string> mClaimed;
};

} // namespace Quarn2D
