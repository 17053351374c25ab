// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

// The editor canvas's current tool. The view only stores it; the renderer
// and the editor's tool buttons read it back.
enum TypeEdit : int32_t {
    EditMoveResize = 0,
    EditRotateShear = 1,
    EditNodes = 2,
    // The editor's polygon button: it stands for the polygon kind chosen in
    // its pop-up (12 to 16) and is never given to a canvas, but a view that
    // holds it still shows the node handles like the polygon tools.
    EditPolygonButton = 4,
    EditCreateEllipse = 6,
    EditCreateRectangle = 7,
    EditCreateText = 8,
    EditZoomRectangle = 11,
    EditCreatePolygonTwoPoint = 12,
    EditCreatePolygonLine = 13,
    EditCreatePolygonLoop = 14,
    EditCreatePolygonFilled = 15,
    EditCreatePolygonSpline = 16
};

} // namespace Quarn2D
