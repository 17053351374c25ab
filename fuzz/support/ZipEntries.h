// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace QuarnFuzz {

struct ZipEntry
{
    std::string name;
    std::string bytes;
};

// The entries of the archive in the bytes, in archive order; false when the
// bytes are no archive or an entry cannot be read (or is larger than maxEntryBytes).
bool readZipEntries(const uint8_t* data, size_t size, size_t maxEntryBytes, std::vector<ZipEntry>& entries);

// A new archive of the entries, all stored uncompressed: a byte mutated in
// a stored entry is a byte mutated in the file the reader sees.
bool writeStoredZip(const std::vector<ZipEntry>& entries, std::string& archive);

} // namespace QuarnFuzz
