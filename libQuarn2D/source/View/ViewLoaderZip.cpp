// SPDX-License-Identifier: GPL-3.0-or-later
// The zip container of the view file: an archive built in memory for a save,
// one archive kept open for a load.
#include "ViewLoader.h"

#include "Foundation/MiscFile.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Quarn2D {

namespace {

// zlib's own default balance of time and size.
const zip_uint32_t kDeflateLevel = 6;

// Packs view-file entries into a zip archive held in memory and reads entries from a zip file on
// disk through libzip. A save calls beginArchive, then adds entries, whose bytes stay in
// mWriteBuffers until the archive is closed, then calls finishArchive to get the archive's bytes,
// or discardArchive to drop them. Reads go through openForReading, which keeps one archive per
// path open together with a lower-case name table. Each read is capped, font reads also by a
// shared budget, and extracted files are written to a temporary file that is then renamed into
// place.
std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Returns the part before the last slash: "fonts/a.ttf" gives "fonts", "a/b/c.png" gives "a/b",
// and a name without a slash gives the empty string.
std::string directoryOf(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

} // namespace

ViewLoader::ViewLoader() = default;

ViewLoader::~ViewLoader()
{
    discardArchive();
    closeReading();
}

// ---- Writing --------------------------------------------------------------

bool ViewLoader::beginArchive()
{
    // Starting a new archive first drops any unfinished one, together with its buffers.
    discardArchive();
    zip_error_t error;
    zip_error_init(&error);
    // The archive's destination is an empty writable memory source, so nothing is written to disk
    // here.
    mWriteSource = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (mWriteSource) {
        // Kept past zip_close, which is when the finished bytes are read from it.
        zip_source_keep(mWriteSource);
        mWriteArchive = zip_open_from_source(mWriteSource, ZIP_TRUNCATE, &error);
    }
    if (!mWriteArchive) {
        std::fprintf(stderr, "ViewLoader::save: cannot start an archive: %s, nothing written\n",
                     zip_error_strerror(&error));
        zip_error_fini(&error);
        discardArchive();
        return false;
    }
    zip_error_fini(&error);
    return true;
}

bool ViewLoader::addToZipFile(const std::string& name, const std::vector<char>& bytes)
{
    return addEntry(name, std::string(bytes.begin(), bytes.end()));
}

bool ViewLoader::addEntry(const std::string& name, std::string&& bytes)
{
    // Empty data returns true before the archive is even checked, and no entry is created.
    if (bytes.empty())
        return true;
    if (!mWriteArchive) {
        std::fprintf(stderr, "ViewLoader::addToZipFile: no archive is being written, <%s> not added\n",
                     name.c_str());
        return false;
    }
    const long long index = addKept(name, std::move(bytes), 0);
    if (index < 0)
        return false;
    // Still deflate, as every reader expects; the library's own level (9)
    // takes more than twice as long on View.xml for a fifth less size.
    zip_set_file_compression(mWriteArchive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel);
    return true;
}

bool ViewLoader::addToZipFile(const std::string& name, const std::string& filePath)
{
    if (!mWriteArchive) {
        std::fprintf(stderr, "ViewLoader::addToZipFile: no archive is being written, <%s> not added\n",
                     name.c_str());
        return false;
    }
    std::string data;
    if (!Misc::readFile(filePath, data, kMaxFontBytes)) {
        std::fprintf(stderr, "ViewLoader::addToZipFile: <%s> cannot be read, left out of the archive\n",
                     filePath.c_str());
        return false;
    }
    // Unlike the byte-vector overload, an empty file still becomes an entry and keeps libzip's
    // default compression; the name is flagged as UTF-8.
    return addKept(name, std::move(data), ZIP_FL_ENC_UTF_8) >= 0;
}

long long ViewLoader::addKept(const std::string& name, std::string&& bytes, unsigned flags)
{
    // The bytes move into a std::list, whose elements stay put as it grows, so the pointer given
    // to zip_source_buffer remains valid; freep 0 leaves freeing them to discardArchive.
    mWriteBuffers.push_back(std::move(bytes));
    const std::string& kept = mWriteBuffers.back();
    zip_source_t* source = zip_source_buffer(mWriteArchive, kept.data(), kept.size(), 0);
    // ZIP_FL_OVERWRITE makes a second entry of the same name replace the first instead of failing.
    const zip_int64_t index = source ? zip_file_add(mWriteArchive, name.c_str(), source, ZIP_FL_OVERWRITE | flags) : -1;
    if (index < 0) {
        std::fprintf(stderr, "Error adding zip file: %s\n", zip_strerror(mWriteArchive));
        // A source that zip_file_add did not take still has to be freed here; its bytes stay in
        // mWriteBuffers until the next discard.
        if (source)
            zip_source_free(source);
    }
    return index;
}

bool ViewLoader::finishArchive(std::string& bytes)
{
    if (!mWriteArchive)
        return false;
    // zip_close writes the finished archive into mWriteSource and frees the archive on success; on
    // failure the archive stays open and is discarded.
    if (zip_close(mWriteArchive) != 0) {
        std::fprintf(stderr, "Error closing zip file: %s\n", zip_strerror(mWriteArchive));
        discardArchive();
        return false;
    }
    mWriteArchive = nullptr;
    zip_stat_t st;
    zip_stat_init(&st);
    // The source was kept past zip_close for this step: its size is that of the whole archive,
    // which is then read in one call into bytes.
    bool ok = zip_source_stat(mWriteSource, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(mWriteSource) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(st.size));
        const zip_int64_t n = bytes.empty() ? 0 : zip_source_read(mWriteSource, &bytes[0], bytes.size());
        ok = n == static_cast<zip_int64_t>(bytes.size());
        zip_source_close(mWriteSource);
    }
    if (!ok)
        std::fprintf(stderr, "Error closing zip file: the finished archive cannot be read back\n");
    // Discarded on success too, which frees the kept source and the entry buffers; they must
    // outlive zip_close but nothing after it.
    discardArchive();
    return ok;
}

void ViewLoader::discardArchive()
{
    // The archive goes first because its entry sources point into mWriteBuffers, which are cleared
    // last.
    if (mWriteArchive)
        zip_discard(mWriteArchive);
    mWriteArchive = nullptr;
    if (mWriteSource)
        zip_source_free(mWriteSource);
    mWriteSource = nullptr;
    mWriteBuffers.clear();
}

// ---- Reading ----------------------------------------------------------------

zip_t* ViewLoader::openForReading(const std::string& path)
{
    // Further calls for the same path reuse the open archive. After a failed open they return null
    // at once, with no retry and no second message. A different path closes the previous archive
    // first.
    if (mReadPath == path && (mReadArchive || mReadFailed))
        return mReadArchive;
    closeReading();
    mReadPath = path;
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        // Reported once: the later reads of this load fail silently.
        mReadFailed = true;
        std::fprintf(stderr, "Error opening zip file: %s\n", path.c_str());
        return nullptr;
    }
    mReadArchive = archive;
    // Case-blind lookups by a table of our own: libzip's is a linear scan per
    // name, which a crafted archive with many entries turns quadratic.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        // emplace keeps the first index when two names fold to the same text, so with "Logo.png"
        // listed before "logo.png", a case-blind lookup for either finds "Logo.png". Only A–Z are
        // folded.
        if (name)
            mLowerNames.emplace(lowerAscii(name), i);
    }
    return archive;
}

void ViewLoader::closeReading()
{
    if (mReadArchive)
        zip_discard(mReadArchive);
    mReadArchive = nullptr;
    mReadFailed = false;
    mReadPath.clear();
    mLowerNames.clear();
}

long long ViewLoader::locate(const std::string& path, const std::string& name, bool ignoreCase)
{
    zip_t* archive = openForReading(path);
    if (!archive)
        return -1;
    if (!ignoreCase)
        return zip_name_locate(archive, name.c_str(), 0);
    const auto found = mLowerNames.find(lowerAscii(name));
    return found == mLowerNames.end() ? -1 : found->second;
}

template <typename Bytes>
bool ViewLoader::readEntry(zip_t* archive, long long index, const std::string& name, Bytes& out, size_t maxBytes)
{
    out.clear();
    const zip_uint64_t i = static_cast<zip_uint64_t>(index);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        std::fprintf(stderr, "Error opening file '%s': %s\n", name.c_str(), zip_strerror(archive));
        return false;
    }
    // The declared size is checked first, so an entry claiming more than maxBytes is refused
    // before anything is inflated.
    if (st.size > maxBytes) {
        std::fprintf(stderr, "ViewLoader::readFromZipFile: entry '%s' declares %llu bytes, more than %zu, not read\n", name.c_str(),
                     static_cast<unsigned long long>(st.size), maxBytes);
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive, i, 0);
    if (!file) {
        std::fprintf(stderr, "Error opening file '%s': %s\n", name.c_str(), zip_strerror(archive));
        return false;
    }
    // Read in place, with one byte of room past the declared size to see the
    // end: no block copy, and no regrowth unless the data is longer than its
    // stat, which comes from the archive's own directory and may lie.
    constexpr size_t kStep = 65536;
    out.resize(static_cast<size_t>(st.size) + 1);
    size_t filled = 0;
    bool ok = true;
    // Example: a declared size of 10 with maxBytes 100 gives an 11-byte buffer. The first read
    // fills 10, the next asks for 1 and gets 0, and out is cut back to 10. If the entry really
    // holds 300 bytes, the buffer grows by kStep each time it fills, and the read that would pass
    // 100 ends the loop with failure.
    for (;;) {
        if (filled == out.size())
            out.resize(filled + kStep);
        const size_t room = std::min(out.size() - filled, kStep);
        const zip_int64_t n = zip_fread(file, &out[filled], room);
        if (n < 0) {
            std::fprintf(stderr, "Error reading file '%s': %s\n", name.c_str(), zip_file_strerror(file));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (filled + static_cast<size_t>(n) > maxBytes) {
            std::fprintf(stderr, "ViewLoader::readFromZipFile: entry '%s' holds more than %zu bytes, not read\n", name.c_str(),
                         maxBytes);
            ok = false;
            break;
        }
        filled += static_cast<size_t>(n);
    }
    zip_fclose(file);
    // On failure out is left empty, never partly filled.
    out.resize(ok ? filled : 0);
    return ok;
}

template <typename Bytes>
bool ViewLoader::readZipEntry(const std::string& path, const std::string& name, Bytes& out, size_t maxBytes)
{
    out.clear();
    zip_t* archive = openForReading(path);
    if (!archive)
        return false;
    // The lookup ignores case, so "view.xml" finds "View.xml"; both calls use the same cached
    // archive.
    const long long index = locate(path, name, true);
    if (index < 0) {
        std::fprintf(stderr, "File '%s' not found in archive\n", name.c_str());
        return false;
    }
    return readEntry(archive, index, name, out, maxBytes);
}

bool ViewLoader::readFromZipFile(const std::string& path, const std::string& name, std::vector<char>& out,
                                 size_t maxBytes)
{
    return readZipEntry(path, name, out, maxBytes);
}

bool ViewLoader::readFromZipFile(const std::string& path, const std::string& name, std::string& out, size_t maxBytes)
{
    return readZipEntry(path, name, out, maxBytes);
}

zip_t* ViewLoader::openEntry(const std::string& path, const std::string& name, long long& index)
{
    zip_t* archive = openForReading(path);
    if (!archive)
        return nullptr;
    index = locate(path, name, false);
    if (index < 0) {
        std::fprintf(stderr, "File not found <%s>\n", name.c_str());
        return nullptr;
    }
    return archive;
}

bool ViewLoader::copyFileFromZip(const std::string& path, const std::string& name, const std::string& destination,
                                 size_t maxBytes)
{
    long long index = -1;
    zip_t* archive = openEntry(path, name, index);
    if (!archive)
        return false;
    std::vector<char> data;
    if (!readEntry(archive, index, name, data, maxBytes))
        return false;
    // The whole entry, up to maxBytes, is held in memory before the destination is touched.
    return writeReplacing(destination, data);
}

bool ViewLoader::readFontEntry(const std::string& path, const std::string& name, std::vector<char>& out,
                               size_t& budget)
{
    out.clear();
    long long index = -1;
    zip_t* archive = openEntry(path, name, index);
    if (!archive)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    const bool sized = zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
                       (st.valid & ZIP_STAT_SIZE);
    // Only an entry declaring no more than kMaxFontBytes but more than the remaining budget is
    // refused here; a larger declared size is refused later by readEntry against limit.
    if (sized && st.size <= kMaxFontBytes && st.size > budget) {
        std::fprintf(stderr,
                     "ViewLoader::load: font entry '%s' of %llu bytes passes the %zu bytes of fonts a view may "
                     "extract, skipped\n",
                     name.c_str(), static_cast<unsigned long long>(st.size), kMaxFontTotalBytes);
        return false;
    }
    // Budget cannot go below zero, because out.size() and limit are both at most budget. With 5 MB
    // left, a 1 MB entry read whole leaves 4 MB. An entry declaring 1 MB whose read fails costs
    // the whole 5 MB. One declaring 80 MB is refused unread and costs nothing.
    const size_t limit = std::min(kMaxFontBytes, budget);
    const bool ok = readEntry(archive, index, name, out, limit);
    // An entry whose directory lies about its size may have inflated up to
    // the limit; one that declares too much was never read.
    if (ok)
        budget -= out.size();
    else if (sized && st.size <= limit)
        budget -= limit;
    return ok;
}

bool ViewLoader::writeReplacing(const std::string& destination, const std::vector<char>& data)
{
    // A new file renamed into place: whatever sits at the destination (a
    // planted link, a hard link to another file) is replaced, never written through.
    std::string temp = destination + ".XXXXXX";
    // mkstemp creates the temporary file beside destination with owner-only permissions, which the
    // fchmod below widens.
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) {
        std::fprintf(stderr, "Error creating '%s'\n", destination.c_str());
        return false;
    }
    // The umask can only be read by setting it, so it is set to 0 and restored at once; with a
    // umask of 022 the file gets 0644, as a plain create would.
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && Misc::writeAll(fd, data.data(), data.size());
    // A failing close also counts as a failed write, and the temporary file is removed.
    if (::close(fd) != 0)
        ok = false;
    if (!ok) {
        std::fprintf(stderr, "Error writing '%s'\n", destination.c_str());
        ::unlink(temp.c_str());
        return false;
    }
    // rename replaces destination in one step; when it fails, the temporary file is removed and
    // destination stays as it was.
    if (::rename(temp.c_str(), destination.c_str()) != 0) {
        std::fprintf(stderr, "Error writing '%s': %s\n", destination.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> ViewLoader::getFilesFromZipDir(const std::string& path, const std::string& dir)
{
    std::vector<std::string> names;
    zip_t* archive = openForReading(path);
    if (!archive)
        return names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        // The directory part must match exactly: dir "fonts" lists "fonts/a.ttf" but not
        // "fonts/x/b.ttf" or "Fonts/a.ttf", and dir "" lists the top-level entries.
        if (name && directoryOf(name) == dir)
            names.push_back(name);
    }
    return names;
}

} // namespace Quarn2D
