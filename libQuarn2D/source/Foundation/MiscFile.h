// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reads and writes that never leave a half-written file behind.
#pragma once

#include <cstddef>
#include <string>

namespace Quarn2D {
namespace Misc {

// Reads a regular file whole; false when it cannot be read or is larger
// than maxBytes.
bool readFile(const std::string& path, std::string& out, size_t maxBytes = size_t(256) << 20);

// Writes the data to a temporary file beside the target, flushes it to disk
// and renames it over the target. A symbolic link at the target is followed
// (the file it names is replaced) and the old file's permission bits are
// kept. On failure the previous file is untouched.
bool writeFileAtomic(const std::string& path, const std::string& data);

// Writes all of the data to the open file, going on after interruptions;
// false when a write fails.
bool writeAll(int fd, const char* data, size_t size);

// The file that a write to path really replaces: links resolved, or the
// path itself when it does not exist yet.
std::string resolveWriteTarget(const std::string& path);

// Renames a finished temporary file over the target, keeping the target's
// permission bits when it exists. The temporary file is removed on failure.
bool replaceFile(const std::string& tempPath, const std::string& target);

} // namespace Misc
} // namespace Quarn2D
