// SPDX-License-Identifier: GPL-3.0-or-later
// The handler without an OpenGL context: version parsing, the unusable state,
// and teardown that must not build it.
#include "OpenGL/Circle.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/GlMask.h"
#include "OpenGL/GlStateCache.h"
#include "OpenGL/GlText.h"
#include "OpenGL/GlTextureFont.h"
#include "OpenGL/MatrixStack.h"

#include <gtest/gtest.h>

#include <algorithm>

using Quarn2D::OpenGL::GlHandler;
using Quarn2D::OpenGL::GlStateCache;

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

// A canvas destroyed before it was shown tears its GL objects down before any
// context exists. Built then, the handler would stay unusable for every
// context the process makes later.
TEST(GlHandlerTest, TeardownWithoutContextDoesNotBuildIt)
{
    if (GlHandler::built())
        GTEST_SKIP() << "built by an earlier case of this process";
    testing::internal::CaptureStdout();
    {
        GlStateCache::Frame frame;
        Quarn2D::GlText text;
        Quarn2D::OpenGL::GlTextureFont font;
        Quarn2D::OpenGL::GlMask mask;
        Quarn2D::OpenGL::Circle circle;
        GlStateCache::Foreign foreign;
    }
    GlStateCache::instance().release();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(GlHandler::built(), nullptr);
}

// No context is current here, so glewInit fails: the handler says so once,
// builds nothing, and every operation that would call GL does nothing.
TEST(GlHandlerTest, WithoutContextIsUnusableAndDoesNothing)
{
    testing::internal::CaptureStdout();
    GlHandler& handler = GlHandler::instance();
    GlHandler::instance();
    EXPECT_EQ(GlHandler::built(), &handler);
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
