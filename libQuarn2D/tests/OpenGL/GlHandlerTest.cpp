// SPDX-License-Identifier: GPL-3.0-or-later
// The handler without an OpenGL context: version parsing, and the unusable state.
#include "OpenGL/GlHandler.h"
#include "OpenGL/MatrixStack.h"

#include <gtest/gtest.h>

#include <algorithm>

using Quarn2D::OpenGL::GlHandler;

TEST(GlHandlerTest, ParsesVersionTexts)
{
    struct Case
    {
        const char* text;
        int major;
        int minor;
        int version;
    };
    const Case cases[] = {
        {"4.6.0 Mesa 23.0", 4, 6, 406},
        {"4.60", 4, 60, 460},
        {"3", 3, 0, 300},
        {"4.5 (Core Profile) Mesa 22.3.6", 4, 5, 405},
        {"  3.30 NVIDIA", 3, 30, 330},
        {"", 0, 0, 0},
        {"OpenGL ES 3.2", 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int major = -1;
        int minor = -1;
        EXPECT_EQ(GlHandler::parseVersion(c.text, major, minor), c.version);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(minor, c.minor);
    }
}

// No context is current here, so glewInit fails: the handler says so once,
// builds nothing, and every operation that would call GL does nothing.
TEST(GlHandlerTest, WithoutContextIsUnusableAndDoesNothing)
{
    testing::internal::CaptureStdout();
    GlHandler& handler = GlHandler::instance();
    GlHandler::instance();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(handler.usable());
    EXPECT_EQ(out.rfind("GlHandler::GlHandler Error: ", 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;

    testing::internal::CaptureStdout();
    handler.activateShader(Quarn2D::OpenGL::StandardShaderId::Primitive);
    handler.setFloatVar("zoom", 2.0f);
    handler.setIntVar("gradient", 3);
    const int pattern[32] = {1};
    handler.setStippleVar("stipplePattern", pattern);
    handler.activateViewPort();
    Quarn2D::OpenGL::MatrixActivate();
    handler.deactivateShader();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(handler.activeShaderHandle(), 0u);
    for (unsigned id : {0u, 1u, 12u, 14u, 999999u})
        EXPECT_EQ(handler.program(id), nullptr) << id;
}
