// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's window-state restore on any bytes: the main window is built
// once, offscreen, as at a start with no layout files; each input is split
// into the two layout files in the data folder and restored through the
// start-up path, from the built-in layout, and the layout it asks for is
// run (not the painting: Qt's own, and most of each run's time).
// The input up to the first "QuarnGeometry.bin" is QuarnState.bin, the rest
// QuarnGeometry.bin. The geometry file is noted as the editor's own, so its
// bytes reach Qt's restore and the fit to the screen; the state file never
// is, and an unnoted one never reaches Qt: the restore refuses both files
// and the built-in layout stays, which the harness checks.
#include "App/DialogMain.h"
#include "App/Quarn.h"
#include "App/WindowLayout.h"
#include "CmdLine.h"
#include "Foundation/StandardLocations.h"
#include "FuzzEnvironment.h"
#include "FuzzFailure.h"
#include "Kit/Property.h"

#include <QApplication>
#include <QByteArray>
#include <QSaveFile>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

using namespace Quarn2D;

// fontconfig keeps allocations of the first text the window lays out past
// their last pointer; they are its own, not the editor's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

const char kSeparator[] = "QuarnGeometry.bin";

DialogMain* window = nullptr;
QByteArray builtInState;
QByteArray builtInGeometry;

void writeLayoutFile(const char* name, const char* bytes, size_t size)
{
    QSaveFile file(QString::fromStdString(StandardLocations::dataPath()) + "/" + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes, static_cast<qint64>(size)) != qint64(size) ||
        !file.commit()) {
        std::perror("WindowStateFuzz: layout file not written, not fuzzing");
        std::exit(1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuarnFuzz::isolateProcess();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No session bus: each attempt to reach one would cost every run.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    StandardLocations::setApplicationName("Quarn2D");
    // The editor's options, none given: the start restores the layout files.
    CmdLine& cmdLine = CmdLine::instance();
    Quarn::registerOptions(cmdLine);
    static int argc = 1;
    static char name[] = "WindowStateFuzz";
    static char* argv[] = {name, nullptr};
    cmdLine.parse(argc, argv);
    Quarn::installSurfaceFormat();
    new QApplication(argc, argv);
    Quarn::setLocales();
    window = new DialogMain;
    QApplication::processEvents();
    builtInState = window->saveState(0);
    builtInGeometry = window->saveGeometry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const char* end = bytes + size;
    const char* separator = std::search(bytes, end, kSeparator, kSeparator + sizeof kSeparator - 1);
    writeLayoutFile("QuarnState.bin", bytes, static_cast<size_t>(separator - bytes));
    const char* geometry = separator == end ? end : separator + sizeof kSeparator - 1;
    const size_t geometrySize = static_cast<size_t>(end - geometry);
    writeLayoutFile("QuarnGeometry.bin", geometry, geometrySize);
    const WindowLayout layout(StandardLocations::dataPath());
    // The digest alone decides which file reaches Qt, never a marker.
    std::error_code error;
    std::filesystem::remove(layout.markerPath(), error);
    Property::instance().setString(WindowLayout::kGeometryDigestKey,
                                   WindowLayout::digest(QByteArray(geometry, static_cast<qsizetype>(geometrySize))));
    // Each input meets the window as a start does: in the built-in layout,
    // its size first, which the docks' sizes in the state follow.
    window->restoreGeometry(builtInGeometry);
    window->restoreState(builtInState, 0);
    window->restoreSettings();
    // With a state file both files are refused; without one, the geometry
    // Qt restored may resize the docks.
    if (separator != bytes && window->saveState(0) != builtInState)
        QuarnFuzz::fail("WindowStateFuzz: a state file the editor did not write changed the layout");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return 0;
}
