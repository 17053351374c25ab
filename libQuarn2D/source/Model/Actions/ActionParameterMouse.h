// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quarn2D {

enum EMouseButton : int32_t { MouseButtonNone = -1, MouseButtonLeft = 0, MouseButtonMiddle = 1, MouseButtonRight = 2 };

// Kinds of mouse input of an action, and the event codes of the run-time input.
enum EMouseAction : int32_t {
    MouseActionNone = -1,
    MousePress = 0,
    MouseRelease = 1,
    MouseMoveX = 2,
    MouseMoveY = 3,
    MouseMoveXAbsolute = 4,
    MouseMoveYAbsolute = 5,
    MouseRotate = 6,
    MouseMove = 7,
    MouseMoveNoButton = 9,
    MouseDoubleClick = 10,
    MouseHoverEnter = 11,
    MouseHoverLeave = 12
};

struct ActionParameterMouse
{
    EMouseButton mouseButton = MouseButtonLeft;
    EMouseAction mouseAction = MousePress;
    // 0 increment or decrement by incValue, 1 set.
    int32_t mouseSetMode = 1;
    // 0 unlimited, 1 limited to loopMin..loopMax, 2 wrapping within it.
    int32_t mouseIncMode = 1;
    double loopMin = 0.0;
    double loopMax = 1.0;
    double incValue = 1.0;
    // The action also reacts while its object is invisible.
    bool activeInvisible = true;

    // Run-time state of the last press, release or double click; never
    // stored. Zero so that a move before any press reads defined values.
    double pressRelX = 0.0;
    double pressRelY = 0.0;
    double pressAngle = 0.0;
    double pressX = 0.0;
    double pressY = 0.0;
    double pressValue = 0.0;
};

} // namespace Quarn2D
