// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level window of a started program, found through Xlib.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/types.h>

namespace QuarnTest {

struct ProcessWindow
{
    Window window = 0;
    // Position on the screen and size.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The process's largest viewable top-level window (a splash is one too),
// found by its _NET_WM_PID; window 0 while there is none.
inline ProcessWindow findProcessWindow(Display* display, pid_t pid)
{
    ProcessWindow found;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(display);
    Window rootOut = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootOut, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) != Success ||
            !data)
            continue;
        if (format == 32 && items == 1 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid) &&
            attributes.width * attributes.height > found.width * found.height) {
            Window child = 0;
            found.window = children[i];
            XTranslateCoordinates(display, children[i], root, 0, 0, &found.x, &found.y, &child);
            found.width = attributes.width;
            found.height = attributes.height;
        }
        XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace QuarnTest
