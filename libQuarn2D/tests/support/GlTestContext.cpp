// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlTestContext.h"

#include "QtGlContext.h"

#include <cstdio>
#include <cstdlib>

namespace QuarnTest {

namespace {

// The result of the single attempt to make a context: ok, or the text that explains why it failed.
struct Context
{
    bool ok = false;
    std::string why;
};

// Makes the Qt context current, then loads the GL entry points through GLEW. glewExperimental
// makes GLEW fetch the entry points even when the driver does not list them as extensions.
Context makeContext()
{
    Context result;
    if (!makeQtGlContext(&result.why))
        return result;
    glewExperimental = GL_TRUE;
    const GLenum err = glewInit();
    // Under EGL GLEW reports no GLX display although the entry points loaded.
    if (err != GLEW_OK && !(err == GLEW_ERROR_NO_GLX_DISPLAY && glGenFramebuffers)) {
        // GLEW's error text becomes the reason that QUARN_REQUIRE_GL shows when it skips.
        result.why = reinterpret_cast<const char*>(glewGetErrorString(err));
        return result;
    }
    // Drains errors left over from context creation and glewInit, so later glGetError checks start
    // clean. This goes through the glGetError wrapper, which only forwards while no counter is
    // live.
    while (glGetError() != GL_NO_ERROR) {
    }
    result.ok = true;
    return result;
}

} // namespace

bool glContext(std::string* why)
{
    // The static is initialised once per process, so a failure is not retried. Every later call
    // gets the same result and reason.
    static const Context context = makeContext();
    if (why)
        *why = context.why;
    return context.ok;
}

// Without a context all ids stay 0 and complete() is false, so the destructor does nothing. On
// success the framebuffer is left bound with the viewport covering it, and the renderbuffer
// binding is reset to 0.
GlFramebuffer::GlFramebuffer(int width, int height) : mWidth(width), mHeight(height)
{
    if (!glContext())
        return;
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glGenRenderbuffers(1, &mColor);
    glBindRenderbuffer(GL_RENDERBUFFER, mColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
    glGenRenderbuffers(1, &mDepthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Recorded so tests can check complete() before drawing. An incomplete framebuffer still stays
    // bound.
    mComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, width, height);
}

// An id of 0 means the constructor made nothing. The default framebuffer is bound first, so the
// deleted one is not left bound.
GlFramebuffer::~GlFramebuffer()
{
    if (!mFramebuffer)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &mColor);
    glDeleteRenderbuffers(1, &mDepthStencil);
    glDeleteFramebuffers(1, &mFramebuffer);
}

void GlFramebuffer::bind()
{
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glViewport(0, 0, mWidth, mHeight);
}

// Binds first so the clear lands in this framebuffer whatever is bound. Stencil is cleared to 0.
void GlFramebuffer::clear(float r, float g, float b, float a)
{
    bind();
    glClearColor(r, g, b, a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// GL rows start at the bottom. The bytes R, G, B, A are packed as 0xAARRGGBB: (255, 128, 0, 255)
// gives 0xffff8000.
uint32_t GlFramebuffer::pixel(int x, int y)
{
    unsigned char rgba[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (uint32_t(rgba[3]) << 24) | (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
}

std::vector<uint32_t> GlFramebuffer::pixels()
{
    // The product is taken in size_t, so width times height times 4 is not computed in int.
    std::vector<unsigned char> rgba(static_cast<size_t>(mWidth) * mHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint32_t> out;
    out.reserve(rgba.size() / 4);
    // Each four bytes become one pixel, packed as in pixel(). Index 0 is the bottom-left pixel.
    for (size_t i = 0; i < rgba.size(); i += 4)
        out.push_back((uint32_t(rgba[i + 3]) << 24) | (uint32_t(rgba[i]) << 16) | (uint32_t(rgba[i + 1]) << 8) |
                      rgba[i + 2]);
    return out;
}

// Compares the four bytes one by one. With tolerance 2, 0xff808080 and 0xff828080 are near, while
// 0xff808080 and 0xff838080 are not.
bool pixelNear(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = int((a >> shift) & 0xff);
        const int cb = int((b >> shift) & 0xff);
        if (std::abs(ca - cb) > tolerance)
            return false;
    }
    return true;
}

// Always eight zero-padded hex digits, for example 0x0000ff00, which fits the 16-byte buffer.
std::string hex(uint32_t pixel)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", pixel);
    return text;
}

} // namespace QuarnTest
