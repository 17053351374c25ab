// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every editor test: the tests run inside one QApplication.
#include <gtest/gtest.h>

#include <QApplication>

// Xlib's macros break Qt's headers: after them.
#include "support/WaitForDisplay.h"

int main(int argc, char* argv[])
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // No desktop session bus for tests: without one, libdbus's X11
    // autolaunch path leaks a buffer that the leak check reports.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QuarnEditorTest::waitForDisplay();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
