// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZipEntries.h"

#include <zip.h>

namespace QuarnFuzz {

bool readZipEntries(const uint8_t* data, size_t size, size_t maxEntryBytes, std::vector<ZipEntry>& entries)
{
    // The vector is cleared first, so after a failure it holds only the entries read before the
    // one that failed.
    entries.clear();
    zip_error_t error;
    zip_error_init(&error);
    // Flag 0 means libzip never frees data; the source reads it in place, so data must stay valid
    // until zip_discard.
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        // When the open fails, the source was not taken over by an archive and is still this
        // code's to free.
        if (source)
            zip_source_free(source);
        return false;
    }
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        const zip_uint64_t index = static_cast<zip_uint64_t>(i);
        // An entry without a name or size, or larger than maxEntryBytes, ends the whole read. For
        // example, with maxEntryBytes 1024, an entry of 1025 bytes makes the function return
        // false.
        ok = zip_stat_index(archive, index, 0, &st) == 0 && (st.valid & ZIP_STAT_NAME) &&
             (st.valid & ZIP_STAT_SIZE) && st.size <= maxEntryBytes;
        zip_file_t* file = ok ? zip_fopen_index(archive, index, 0) : nullptr;
        if (!file) {
            ok = false;
            break;
        }
        ZipEntry entry{st.name, std::string(static_cast<size_t>(st.size), '\0')};
        // zip_fread is skipped for an empty entry. A short read sets ok to false, and that entry
        // is not kept.
        const zip_int64_t n = entry.bytes.empty() ? 0 : zip_fread(file, &entry.bytes[0], entry.bytes.size());
        ok = n == static_cast<zip_int64_t>(entry.bytes.size());
        zip_fclose(file);
        if (ok)
            entries.push_back(std::move(entry));
    }
    // Discarding the archive frees its source too.
    zip_discard(archive);
    return ok;
}

bool writeStoredZip(const std::vector<ZipEntry>& entries, std::string& archive)
{
    archive.clear();
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer source serves as the write target for the new archive.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = nullptr;
    if (target) {
        // The extra reference keeps target alive after zip_close releases the archive's hold on
        // it, so the finished bytes can be read back below.
        zip_source_keep(target);
        zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    }
    zip_error_fini(&error);
    if (!zip) {
        if (target)
            zip_source_free(target);
        return false;
    }
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry instead of failing, so
        // duplicate names leave only the last one.
        const zip_int64_t index = source ? zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            ok = false;
            break;
        }
        // The stored method takes effect at zip_close, when the entries are actually written.
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (!ok || zip_close(zip) != 0) {
        zip_discard(zip);
        zip_source_free(target);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // After zip_close, the buffer source holds the finished archive, and its stat size is the
    // archive's length.
    ok = zip_source_stat(target, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(target) == 0;
    if (ok) {
        archive.resize(static_cast<size_t>(st.size));
        const zip_int64_t n = archive.empty() ? 0 : zip_source_read(target, &archive[0], archive.size());
        ok = n == static_cast<zip_int64_t>(archive.size());
        zip_source_close(target);
    }
    zip_source_free(target);
    // On any failure the output is emptied, so a caller never sees partial archive bytes.
    if (!ok)
        archive.clear();
    return ok;
}

} // namespace QuarnFuzz
