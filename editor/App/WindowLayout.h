// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout files: exactly the bytes Qt's save returns,
// handed back to Qt only when they are the bytes this editor last wrote and
// the last hand-over did not break off.
#pragma once

#include <QByteArray>

#include <string>

class QMainWindow;
class QWidget;

namespace Quarn2D {

class WindowLayout
{
public:
    // Settings keys beside the files: the digest of the bytes last written.
    static const char* const kStateDigestKey;
    static const char* const kGeometryDigestKey;

    // The files QuarnState.bin and QuarnGeometry.bin in folder.
    explicit WindowLayout(const std::string& folder);

    // Writes both files and notes their digests in the settings store; a file
    // that cannot be written keeps its old bytes and digest. False then.
    bool save(const QMainWindow& window) const;
    // Reads both files (a missing one is empty) and restores them.
    bool restore(QMainWindow& window) const;
    // Restores the two files' bytes (empty: nothing saved) and fits the window
    // to its screen. Bytes that do not match their digest, or a restore that
    // broke off at an earlier start, leave the built-in layout: one line, false.
    bool restore(QMainWindow& window, const QByteArray& state, const QByteArray& geometry) const;

    // Shrinks and moves a window into the available area of its screen.
    static void fitToScreen(QWidget& window);
    // The text noted in the settings store for a file's bytes.
    static std::string digest(const QByteArray& bytes);

    std::string statePath() const;
    std::string geometryPath() const;
    // Present while Qt reads the files; left behind when it never returned.
    std::string markerPath() const;

private:
    std::string mFolder;
};

} // namespace Quarn2D
