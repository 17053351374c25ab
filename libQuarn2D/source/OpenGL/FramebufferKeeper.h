// SPDX-License-Identifier: GPL-3.0-or-later
// The framebuffers bound for drawing and reading, put back on destruction:
// drawing into a framebuffer of our own never loses the caller's.
#pragma once

#include <GL/glew.h>

namespace Quarn2D {
namespace OpenGL {

class FramebufferKeeper
{
public:
    FramebufferKeeper()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &mDraw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &mRead);
    }
    ~FramebufferKeeper()
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(mDraw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(mRead));
    }
    FramebufferKeeper(const FramebufferKeeper&) = delete;
    FramebufferKeeper& operator=(const FramebufferKeeper&) = delete;

private:
    GLint mDraw = 0;
    GLint mRead = 0;
};

} // namespace OpenGL
} // namespace Quarn2D
