// SPDX-License-Identifier: GPL-3.0-or-later
// Waits for the virtual X server before the application object connects.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace QuarnEditorTest {

// A virtual X server started without -noreset refuses connections while it
// resets after its last client left; Qt gives up on the first refusal, so
// wait here until one succeeds.
inline void waitForDisplay()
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

} // namespace QuarnEditorTest
