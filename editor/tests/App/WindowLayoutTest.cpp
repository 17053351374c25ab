// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The layout restore on its own, as a reader of untrusted bytes: only bytes
// noted as the editor's own reach Qt, never after a restore that broke off.
#include "Kit/Property.h"
#include "App/WindowLayout.h"

#include "support/TempDir.h"

#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace Quarn2D;
using QuarnEditorTest::TempDir;

namespace {

// A main window of 400x300 with one toolbar; the toolbar needs an object name because Qt's
// restoreState matches toolbars by object name.
struct Window
{
    Window()
    {
        bar = window.addToolBar("Bar");
        bar->setObjectName("Bar");
        window.resize(400, 300);
        window.show();
    }

    QMainWindow window;
    QToolBar* bar = nullptr;
};

} // namespace

TEST(WindowLayoutTest, OnlyNotedBytesAreRestoredAndNeverAfterABrokenOffRestore)
{
    TempDir dir;
    const WindowLayout layout(dir.path(""));
    QByteArray state;
    QByteArray geometry;
    {
        // The saved layout differs from a fresh Window in two visible ways, a hidden toolbar and a
        // 500x350 size, which the checks below read back.
        Window saved;
        saved.bar->hide();
        saved.window.resize(500, 350);
        state = saved.window.saveState(0);
        geometry = saved.window.saveGeometry();
    }
    // A byte string given as the state with no digest noted for it; Qt must never receive it.
    const QByteArray crashing = QByteArray::fromHex("000000ff00000000fd0000676c7966fafafafaff740000fafafa");
    // noted stores digests of the case's own bytes, marker leaves the marker file in place before
    // the restore, and restored is the expected result of restore.
    const struct
    {
        const char* name;
        QByteArray state;
        QByteArray geometry;
        bool noted;
        bool marker;
        bool restored;
    } cases[] = {
        {"noted", state, geometry, true, false, true},
        {"state only", state, {}, true, false, true},
        {"nothing saved", {}, {}, false, false, true},
        {"not noted", state, geometry, false, false, false},
        {"damaged state", crashing, geometry, false, false, false},
        {"noted, restore broke off before", state, geometry, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Property& settings = Property::instance();
        settings.setString(WindowLayout::kStateDigestKey, c.noted ? WindowLayout::digest(c.state) : "");
        settings.setString(WindowLayout::kGeometryDigestKey, c.noted ? WindowLayout::digest(c.geometry) : "");
        // Clears the previous case's marker so that each case starts from its own marker setting.
        std::filesystem::remove(layout.markerPath());
        if (c.marker)
            std::ofstream(layout.markerPath()).put('\n');

        Window window;
        testing::internal::CaptureStdout();
        // Stdout is captured because a refused restore prints "saved layout ignored" and an
        // accepted one prints no such line.
        const bool result = layout.restore(window.window, c.state, c.geometry);
        const std::string output = testing::internal::GetCapturedStdout();
        // A hidden toolbar shows that the saved state bytes reached the window.
        const bool tookState = window.bar->isHidden();
        EXPECT_EQ(result, c.restored);
        EXPECT_EQ(output.find("saved layout ignored") != std::string::npos, !c.restored) << output;
        EXPECT_EQ(tookState, c.restored && !c.state.isEmpty());
        EXPECT_EQ(window.window.size(), c.restored && !c.geometry.isEmpty() ? QSize(500, 350) : QSize(400, 300));
        // The marker lives only while Qt reads, or stays until new files are written.
        EXPECT_EQ(std::filesystem::exists(layout.markerPath()), c.marker);
    }
}

TEST(WindowLayoutTest, SaveNotesWhatItWroteAndKeepsTheOldPairWhenItCannotWrite)
{
    TempDir dir;
    Window window;
    const WindowLayout layout(dir.path(""));
    std::ofstream(layout.markerPath()).put('\n');
    // Saved with a marker present; a successful save removes it, as checked below.
    ASSERT_TRUE(layout.save(window.window));
    const std::string state = TempDir::read(layout.statePath());
    EXPECT_EQ(state, window.window.saveState(0).toStdString());
    EXPECT_EQ(Property::instance().getString(WindowLayout::kStateDigestKey, ""),
              WindowLayout::digest(window.window.saveState(0)));
    EXPECT_EQ(Property::instance().getString(WindowLayout::kGeometryDigestKey, ""),
              WindowLayout::digest(window.window.saveGeometry()));
    // Fresh files of the editor's own: a restore may try them again.
    EXPECT_FALSE(std::filesystem::exists(layout.markerPath()));

    // A folder that does not exist: nothing written, the old digest kept.
    window.bar->hide();
    // Hiding the toolbar changes the state, so a digest noted by this failed save would differ
    // from the old one compared next.
    EXPECT_FALSE(WindowLayout(dir.path("missing")).save(window.window));
    EXPECT_EQ(Property::instance().getString(WindowLayout::kStateDigestKey, ""),
              WindowLayout::digest(QByteArray::fromStdString(state)));
}

TEST(WindowLayoutTest, FitToScreenShrinksAndMovesIntoTheAvailableArea)
{
    QWidget window;
    window.show();
    const QRect area = window.screen()->availableGeometry();
    // What the frame adds around the window.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    // "huge" shrinks to the area less the frame, "wider" narrows only the width, and "beyond the
    // corner" keeps its size but is moved back inside the area.
    const struct
    {
        const char* name;
        QRect geometry;
        QSize size;
    } cases[] = {
        {"huge", {0, 0, 99999, 99999}, area.size() - frame},
        {"wider", {10, 10, area.width() + 300, 100}, {area.width() - frame.width(), 100}},
        {"beyond the corner", {area.right() + 50, area.bottom() + 50, 200, 100}, {200, 100}},
        {"inside", {area.left() + 10, area.top() + 20, 200, 100}, {200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.setGeometry(c.geometry);
        WindowLayout::fitToScreen(window);
        EXPECT_EQ(window.size(), c.size);
        // The whole frame, not only the client area, must fit inside the available area.
        EXPECT_TRUE(area.contains(window.frameGeometry()));
    }
    // One already inside stays where it is.
    EXPECT_EQ(window.geometry(), QRect(area.left() + 10, area.top() + 20, 200, 100));
}
