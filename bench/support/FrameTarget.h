// SPDX-License-Identifier: GPL-3.0-or-later
// The offscreen set-up of the frame benchmarks: a context, a full-HD
// framebuffer object, a grid of mixed objects and one timed frame.
#pragma once

#include <GL/glew.h>

#include "OpenGL/GlHandler.h"
#include "Render/RenderEngine.h"

#include "QtGlContext.h"
#include "GridScene.h"

#include <string>

namespace QuarnBench {

// One OpenGL 3.3 context for the process, kept current; false without a display.
inline bool makeContext()
{
    return QuarnTest::makeQtGlContext(nullptr) && Quarn2D::OpenGL::GlHandler::instance().usable();
}

// A 1920x1080 RGBA8 target with depth and stencil, bound while it lives.
class FrameTarget
{
public:
    FrameTarget()
    {
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glGenRenderbuffers(2, mBuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, mBuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mBuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, mBuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mBuffers[1]);
        glViewport(0, 0, kWidth, kHeight);
    }
    ~FrameTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, mBuffers);
        glDeleteFramebuffers(1, &mFramebuffer);
    }
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

private:
    GLuint mFramebuffer = 0;
    GLuint mBuffers[2] = {0, 0};
};


// Clears the target and draws one frame, waiting until it is done.
inline void drawFrame(Quarn2D::RenderEngine& engine)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    engine.setProjectionView();
    engine.render();
    glFinish();
}

} // namespace QuarnBench
