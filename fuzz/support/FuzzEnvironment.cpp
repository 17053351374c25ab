// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace QuarnFuzz {

namespace {

// The scratch folder's path. It is empty until isolateProcess succeeds, and it serves both as the
// "already isolated" flag and as the folder removeScratch deletes.
std::string home;

void removeScratch()
{
    // The error_code overload reports a failure here instead of throwing, so a folder that cannot
    // be removed does not disturb the exit.
    std::error_code ignored;
    if (!home.empty())
        std::filesystem::remove_all(home, ignored);
}

} // namespace

void isolateProcess()
{
    // A second call returns here, so the first scratch folder and its one atexit registration
    // remain the only ones.
    if (!home.empty())
        return;
    std::error_code error;
    // mkdtemp replaces the six trailing X's in place with a unique suffix and creates the folder
    // with mode 0700; pattern.data() is writable.
    std::string pattern = (std::filesystem::temp_directory_path(error) / "quarn-fuzz-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) {
        // Running on with the real HOME could write into the account: stop.
        std::perror("QuarnFuzz::isolateProcess: no scratch folder, not fuzzing");
        std::exit(1);
    }
    home = pattern;
    const std::string runtime = home + "/runtime";
    mkdir(runtime.c_str(), 0700);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // The data, config and cache folders are only named, not created; whatever writes there
    // creates them inside the scratch home.
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    // This is registered only after home is set, so removeScratch always finds the folder it must
    // remove.
    std::atexit(removeScratch);
}

const std::string& scratchHome()
{
    return home;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = home + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A zero-size input skips fwrite and still leaves an empty file, because "wb" truncates.
    const bool ok = file && (size == 0 || std::fwrite(data, 1, size, file) == size);
    // fclose runs whenever the file opened, even after a failed write. Its own failure counts too,
    // since buffered bytes are flushed only there.
    if (!file || std::fclose(file) != 0 || !ok) {
        // A stale or partial file would fuzz something other than the input.
        std::perror("QuarnFuzz::writeScratchFile: input not written, not fuzzing");
        std::exit(1);
    }
    return path;
}

void emptyFolder(const std::string& folder)
{
    std::error_code error;
    // When the folder cannot be opened, the iterator starts at its end, so nothing is removed;
    // removal errors are absorbed by the same error_code.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove_all(entry.path(), error);
}

} // namespace QuarnFuzz
