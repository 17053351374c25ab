// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every editor test: the tests run inside one QApplication.
#include <gtest/gtest.h>

#include <QApplication>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Under a loaded virtual X server a connection is now and then refused for a
// moment; Qt gives up on the first refusal, so wait here until one succeeds.
void waitForDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((platform && std::strcmp(platform, "xcb") != 0) || !std::getenv("DISPLAY"))
        return;
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) {
            XCloseDisplay(display);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // No desktop session bus for tests: without one, libdbus's X11
    // autolaunch path leaks a buffer that the leak check reports.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    waitForDisplay();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
