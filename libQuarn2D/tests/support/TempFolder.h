// SPDX-License-Identifier: GPL-3.0-or-later
// Folders below the temporary folder the run gives ($TMPDIR), removed when
// done, so that a test run leaves nothing behind. Needs no gtest: benchmarks
// use it too.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace QuarnTest {

// A fresh folder named after the program, removed with the object.
class TempFolder
{
public:
    TempFolder()
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern = (base / program_invocation_short_name).string() + "-XXXXXX";
        if (error || !mkdtemp(&pattern[0])) {
            // Files written elsewhere would be left behind or land in "/".
            std::fprintf(stderr, "QuarnTest::TempFolder: cannot make <%s>: %s\n", pattern.c_str(),
                         error ? error.message().c_str() : std::strerror(errno));
            std::exit(EXIT_FAILURE);
        }
        mPath = pattern;
    }
    ~TempFolder()
    {
        // A forked child that ends through exit() leaves its parent's folder alone.
        std::error_code ignored;
        if (getpid() == mOwner)
            std::filesystem::remove_all(mPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return mPath; }
    std::string file(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
    pid_t mOwner = getpid();
};

// The folder of the whole program: made on first use, so never by a program
// that only lists its tests, and removed when the program ends.
inline const TempFolder& programFolder()
{
    static const TempFolder folder;
    return folder;
}

} // namespace QuarnTest
