// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quarn2D {

// One pointer event of an interactive creation, sent by the editor's canvas.
struct TEvent
{
    // Drawing coordinates, after snapping.
    double x = 0.0;
    double y = 0.0;
    // The canvas's editing mode.
    int mode = 0;
    // 0 first press, 1 later press, 2 release, 3 move, 4 double click, 5 Escape.
    int type = 0;
    // Non-zero while held.
    int left = 0;
    int middle = 0;
    int right = 0;
    int shift = 0;
    int control = 0;
    int alt = 0;
};

} // namespace Quarn2D
