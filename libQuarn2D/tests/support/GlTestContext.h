// SPDX-License-Identifier: GPL-3.0-or-later
// An OpenGL 3.3 context and a framebuffer object for tests that look at pixels.
#pragma once

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace QuarnTest {

// One context per test process, made on first use and kept current; the
// library's GL singletons live in it. Returns false (with the reason) when
// no context can be had, so tests can skip.
bool glContext(std::string* why = nullptr);

// A single-sample RGBA8 framebuffer with depth and stencil, bound while it
// lives; the GL objects need the context above.
class GlFramebuffer
{
public:
    GlFramebuffer(int width, int height);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    bool complete() const { return mComplete; }
    void bind();
    void clear(float r, float g, float b, float a);
    // 0xAARRGGBB of the pixel at (x, y), y counted from the bottom row.
    uint32_t pixel(int x, int y);
    // Every pixel the same way, row by row from the bottom row.
    std::vector<uint32_t> pixels();
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    GLuint id() const { return mFramebuffer; }

private:
    int mWidth;
    int mHeight;
    GLuint mFramebuffer = 0;
    GLuint mColor = 0;
    GLuint mDepthStencil = 0;
    bool mComplete = false;
};

// True when every channel of two 0xAARRGGBB pixels differs by at most tolerance.
bool pixelNear(uint32_t a, uint32_t b, int tolerance = 2);
std::string hex(uint32_t pixel);

} // namespace QuarnTest

// Skips the test when no OpenGL 3.3 context is available.
#define QUARN_REQUIRE_GL()                                   \
    do {                                                     \
        std::string why_;                                    \
        if (!QuarnTest::glContext(&why_))                    \
            GTEST_SKIP() << "no OpenGL 3.3 context: " << why_; \
    } while (0)
