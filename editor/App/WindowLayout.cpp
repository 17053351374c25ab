// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowLayout.h"

#include "Kit/Property.h"
#include "Foundation/MiscFile.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Quarn2D {

const char* const WindowLayout::kStateDigestKey = "QuarnStateDigest";
const char* const WindowLayout::kGeometryDigestKey = "QuarnGeometryDigest";

namespace {

// Qt's records of a main window take a few kilobytes.
constexpr size_t kMaxFileBytes = size_t(1) << 20;

enum class FileRead { Missing, Read, Bad };

FileRead readLayoutFile(const std::string& path, QByteArray& bytes)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return FileRead::Missing;
    std::string data;
    // Only a regular file: a FIFO in its place would block the start.
    if (!std::filesystem::is_regular_file(status) || !Misc::readFile(path, data, kMaxFileBytes))
        return FileRead::Bad;
    bytes = QByteArray(data.data(), static_cast<qsizetype>(data.size()));
    return FileRead::Read;
}

bool matchesDigest(const QByteArray& bytes, const char* key)
{
    return bytes.isEmpty() || Property::instance().getString(key, "") == WindowLayout::digest(bytes);
}

bool leaveMarker(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    return ::close(fd) == 0;
}

void ignored(const std::string& reason)
{
    std::printf("WindowLayout::restore: saved layout ignored (%s), starting with the default layout\n",
                reason.c_str());
    std::fflush(stdout);
}

} // namespace

WindowLayout::WindowLayout(const std::string& folder)
    : mFolder(folder)
{
}

std::string WindowLayout::statePath() const
{
    return mFolder + "/QuarnState.bin";
}

std::string WindowLayout::geometryPath() const
{
    return mFolder + "/QuarnGeometry.bin";
}

std::string WindowLayout::markerPath() const
{
    return mFolder + "/QuarnLayout.restoring";
}

std::string WindowLayout::digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

bool WindowLayout::save(const QMainWindow& window) const
{
    Property& settings = Property::instance();
    bool saved = true;
    const struct
    {
        std::string path;
        QByteArray bytes;
        const char* key;
    } files[] = {{statePath(), window.saveState(0), kStateDigestKey},
                 {geometryPath(), window.saveGeometry(), kGeometryDigestKey}};
    for (const auto& file : files) {
        // The digest follows the bytes on disk: a failed write keeps the old pair.
        if (Misc::writeFileAtomic(file.path, file.bytes.toStdString()))
            settings.setString(file.key, digest(file.bytes));
        else
            saved = false;
    }
    // Fresh files of the editor's own replace the ones whose restore broke off.
    if (saved) {
        std::error_code error;
        std::filesystem::remove(markerPath(), error);
    }
    return saved;
}

bool WindowLayout::restore(QMainWindow& window) const
{
    QByteArray state;
    QByteArray geometry;
    for (const auto& file : {std::make_pair(statePath(), &state), std::make_pair(geometryPath(), &geometry)}) {
        if (readLayoutFile(file.first, *file.second) == FileRead::Bad) {
            ignored("<" + file.first + "> is no layout file");
            return false;
        }
    }
    return restore(window, state, geometry);
}

bool WindowLayout::restore(QMainWindow& window, const QByteArray& state, const QByteArray& geometry) const
{
    if (state.isEmpty() && geometry.isEmpty())
        return true;
    std::error_code error;
    // Qt checks these bytes too little to survive damaged ones: only what the
    // editor wrote goes in, and never twice after a restore that did not return.
    if (std::filesystem::exists(markerPath(), error)) {
        ignored("its restore broke off at an earlier start");
        return false;
    }
    if (!matchesDigest(state, kStateDigestKey) || !matchesDigest(geometry, kGeometryDigestKey)) {
        ignored("not the files the editor wrote");
        return false;
    }
    if (!leaveMarker(markerPath())) {
        ignored("no marker can be left beside it");
        return false;
    }
    if (!state.isEmpty())
        window.restoreState(state, 0);
    // One saved on a larger screen would make a window larger than this one.
    if (!geometry.isEmpty() && window.restoreGeometry(geometry))
        fitToScreen(window);
    std::filesystem::remove(markerPath(), error);
    return true;
}

void WindowLayout::fitToScreen(QWidget& window)
{
    // The window system sizes these itself.
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QRect frame = window.frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect inner = window.geometry();
    // The frame is known once the window manager has framed the window.
    const int frameWidth = frame.width() - inner.width();
    const int frameHeight = frame.height() - inner.height();
    const QSize size(std::min(inner.width(), area.width() - frameWidth),
                     std::min(inner.height(), area.height() - frameHeight));
    if (size != inner.size())
        window.resize(size);
    const QRect fitted = window.frameGeometry();
    const int x = std::max(area.left(), std::min(fitted.left(), area.right() + 1 - fitted.width()));
    const int y = std::max(area.top(), std::min(fitted.top(), area.bottom() + 1 - fitted.height()));
    if (x != fitted.left() || y != fitted.top())
        window.move(x, y);
}

} // namespace Quarn2D
