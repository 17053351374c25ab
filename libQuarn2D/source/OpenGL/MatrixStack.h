// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide 32-entry matrix stack behind the programs' "mvp" uniform.
#pragma once

#include <glm/mat4x4.hpp>

namespace Quarn2D {
namespace OpenGL {

// Every transform multiplies the top on the right, as the fixed-function
// pipeline did. The top starts as the zero matrix until a caller sets it.
void MatrixSet(const glm::mat4& m);
glm::mat4 MatrixGet();
void MatrixLoadIdent();
// Ignored when the stack is full (32 entries).
void MatrixPush();
// Ignored at the bottom.
void MatrixPop();
void MatrixTranslate(double x, double y, double z);
void MatrixScale(double x, double y, double z);
// Angle in degrees about the axis; a zero-length axis changes nothing.
void MatrixRotate(double angle, double x, double y, double z);
void MatrixMult(const glm::mat4& m);
// Uploads the top as "mvp" of the active program; nothing without one.
void MatrixActivate();
// The same, but only when the active program does not hold the top already.
void MatrixUse();

} // namespace OpenGL
} // namespace Quarn2D
