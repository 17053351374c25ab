// SPDX-License-Identifier: GPL-3.0-or-later
// Makes an OpenGL 3.3 context current on an offscreen surface through Qt.
// Kept free of GL headers: Qt's OpenGL headers and GLEW's cannot share a file.
#pragma once

#include <string>

namespace QuarnTest {

// Creates the process's one context on first use and keeps it current;
// false (with the reason) when there is no display or no 3.3 context.
bool makeQtGlContext(std::string* why);

} // namespace QuarnTest
