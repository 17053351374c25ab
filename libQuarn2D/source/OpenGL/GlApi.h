// SPDX-License-Identifier: GPL-3.0-or-later
// The GL entry points (GLEW) for the renderer's sources. Headers never include
// this: a Qt GUI source includes the renderer's headers after Qt's OpenGL
// headers, and GLEW refuses to follow those.
#pragma once

#include <GL/glew.h>

// GL debug-output callback: prints error messages on standard error.
void GLAPIENTRY MessageCallback(GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length,
                                const GLchar* message, const void* userParam);
