// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of the embedding interface: straight into the bound framebuffer,
// or into a texture through a multisampled framebuffer.
#include "QuarnViewImpl.h"

#include "OpenGL/FramebufferKeeper.h"
#include "OpenGL/GlApi.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/MatrixStack.h"

#include <algorithm>
#include <cstdio>

namespace Quarn2D {

using OpenGL::GlHandler;

namespace {

// Requested sample count for the multisampled colour buffer; createFrameBuffer lowers it to the
// context's GL_MAX_SAMPLES, so where the limit is 4 the buffer gets 4 samples.
constexpr GLsizei WantedSamples = 8;

} // namespace

QuarnViewImpl::~QuarnViewImpl()
{
    // Names exist only after a render into a texture, so the handler exists too.
    if (mMultisampleFramebuffer || mColorRenderbuffer || mResolveFramebuffer)
        deleteFrameBuffer();
}

// Without a usable GL handler this returns at once and leaves all three names as they are.
void QuarnViewImpl::deleteFrameBuffer()
{
    if (!GlHandler::instance().usable())
        return;
    if (mMultisampleFramebuffer)
        glDeleteFramebuffers(1, &mMultisampleFramebuffer);
    if (mColorRenderbuffer)
        glDeleteRenderbuffers(1, &mColorRenderbuffer);
    if (mResolveFramebuffer)
        glDeleteFramebuffers(1, &mResolveFramebuffer);
    // Zeroed names are what render and the destructor test to tell whether framebuffers exist.
    mMultisampleFramebuffer = 0;
    mColorRenderbuffer = 0;
    mResolveFramebuffer = 0;
}

void QuarnViewImpl::createFrameBuffer()
{
    // Deleting first means a switch to another target texture does not keep the previous texture's
    // framebuffers alive.
    deleteFrameBuffer();

    glBindTexture(GL_TEXTURE_2D, mTargetTexture);
    GLint width = 0;
    GLint height = 0;
    // Both sizes come from level 0 of the target texture, so the renderbuffer and the blit
    // rectangle match the texture the caller allocated; a 256x128 texture gives a 256x128
    // multisampled buffer.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    mTextureWidth = width;
    mTextureHeight = height;

    OpenGL::FramebufferKeeper binding;

    // A sample count above the context's limit leaves the framebuffer
    // incomplete (llvmpipe allows 4), and nothing would be drawn.
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Worked case: 8 wanted and a limit of 4 gives 4; a limit reported as 0 or below gives 0,
    // which requests a buffer without multisampling.
    const GLsizei samples = std::max<GLsizei>(0, std::min<GLsizei>(WantedSamples, maxSamples));

    glGenFramebuffers(1, &mMultisampleFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mMultisampleFramebuffer);
    glGenRenderbuffers(1, &mColorRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mColorRenderbuffer);
    // Pending errors are cleared so the check after the storage call reports only what that call
    // raised.
    GlHandler::clearError();
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    QUARN_GL_CHECK("glRenderbufferStorageMultisample");
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColorRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // An incomplete framebuffer is only reported on stderr; its name is kept and render still
    // draws into it.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        std::fprintf(stderr, "ERROR::MSAA FRAMEBUFFER:: Framebuffer is not complete!\n");

    // The resolve framebuffer has the target texture as its colour attachment, so blitting into it
    // writes the texture directly.
    glGenFramebuffers(1, &mResolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mResolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTargetTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        std::fprintf(stderr, "ERROR::FRAMEBUFFER:: Framebuffer is not complete!\n");
}

// Framebuffers are rebuilt only when GL is usable, the texture number is positive and either none
// exists yet or the number differs from the last one: render(5) twice builds once, and a following
// render(6) rebuilds.
bool QuarnViewImpl::render(int texture)
{
    GlHandler& handler = GlHandler::instance();
    const bool gl = handler.usable();
    if (gl && texture > 0 && (!mResolveFramebuffer || static_cast<unsigned>(texture) != mTargetTexture)) {
        mTargetTexture = static_cast<unsigned>(texture);
        createFrameBuffer();
    }

    // Run calculation and handing the view to the engine happen on every call, before either
    // drawing path is chosen.
    mView.calculateRun();
    mEngine.setView(&mView);
    // Only the tops (back) of the projection and model-view stacks are used here; matrices pushed
    // beneath them have no effect on this frame.
    OpenGL::MatrixSet(mProjection.back());
    OpenGL::MatrixMult(mModelView.back());

    // With texture 0, no usable GL, or no resolve framebuffer, the engine draws straight into
    // whatever framebuffer is bound, using source-alpha blending.
    if (!gl || texture == 0 || !mResolveFramebuffer) {
        handler.setBlendFunction(GL_SRC_ALPHA);
        mEngine.render();
        return true;
    }

    glEnable(GL_BLEND);
    // Source weight one with one-minus-source-alpha is the premultiplied-alpha blend, here applied
    // to a target cleared to transparent.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    handler.setBlendFunction(GL_ONE);
    OpenGL::FramebufferKeeper binding;
    glBindFramebuffer(GL_FRAMEBUFFER, mMultisampleFramebuffer);
    // Clearing to transparent black each frame leaves the texture holding only this frame's
    // drawing.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mEngine.render();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mMultisampleFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mResolveFramebuffer);
    GlHandler::clearError();
    // Same rectangle on both sides, because the multisampled buffer was sized from the texture;
    // GL_LINEAR does not scale anything here, the blit only resolves the samples.
    glBlitFramebuffer(0, 0, mTextureWidth, mTextureHeight, 0, 0, mTextureWidth, mTextureHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    QUARN_GL_CHECK("glBlitFramebuffer");
    // Returns true on every path; GL failures only show through the checks and stderr.
    return true;
}

} // namespace Quarn2D
