// SPDX-License-Identifier: GPL-3.0-or-later
#include "MiscFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarn2D {
namespace Misc {

bool readFile(const std::string& path, std::string& out, size_t maxBytes)
{
    // Opening a FIFO without a writer would wait for one; only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    // The size limit is checked here against the stat size and again while reading, since the file
    // can grow in between.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return false;
    }
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // Interrupted reads are retried. out is left unchanged on every failure, because it is
        // swapped in only at the end.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || data.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out.swap(data);
    return true;
}

std::string resolveWriteTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    struct stat st;
    // Only a link at path itself is resolved, and realpath follows the whole chain. A dangling
    // link makes realpath fail, so the path is returned as given.
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

bool replaceFile(const std::string& tempPath, const std::string& target)
{
    struct stat st;
    // stat follows links, so these are the bits of the file the target names. The 07777 mask keeps
    // the setuid, setgid and sticky bits along with the permissions.
    if (stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            std::printf("Misc::replaceFile: <%s> is a directory, nothing written\n", target.c_str());
            ::unlink(tempPath.c_str());
            return false;
        }
        chmod(tempPath.c_str(), st.st_mode & 07777);
    }
    // The temporary file lies in the target's directory, so the rename stays within one file
    // system and replaces the target in a single step.
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        std::printf("Misc::replaceFile: cannot replace <%s>: %s\n", target.c_str(), std::strerror(errno));
        ::unlink(tempPath.c_str());
        return false;
    }
    return true;
}

bool writeAll(int fd, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin forever.
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool writeFileAtomic(const std::string& path, const std::string& data)
{
    const std::string target = resolveWriteTarget(path);
    std::string temp = target + ".XXXXXX";
    // mkstemp replaces the six X characters in place, which is why the string's own buffer is
    // passed.
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) {
        std::printf("Misc::writeFileAtomic: cannot write beside <%s>: %s\n", target.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data.data(), data.size());
    // A rename over the old file is only safe once the new bytes are on disk.
    if (ok && fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    if (!ok) {
        std::printf("Misc::writeFileAtomic: writing <%s> failed, previous file kept\n", target.c_str());
        ::unlink(temp.c_str());
        return false;
    }
    // mkstemp creates 0600; a new file gets the usual 0666 less the umask.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(temp.c_str(), 0666 & ~mask);
    return replaceFile(temp, target);
}

} // namespace Misc
} // namespace Quarn2D
