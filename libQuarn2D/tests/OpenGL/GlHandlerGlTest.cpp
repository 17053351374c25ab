// SPDX-License-Identifier: GPL-3.0-or-later
// The handler in a real context: start-up, the program registry, activation
// and the error helpers.
#include "GlCallCounter.h"
#include "GlTestContext.h"

#include "OpenGL/GlApi.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/MatrixStack.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>

using Quarn2D::OpenGL::GlHandler;
using Quarn2D::OpenGL::StandardShaderId;
using QuarnTest::GlCallCounter;

namespace {

// Standard output of the handler's start-up, whichever test builds it first.
const std::string& startupOutput()
{
    // A function-local static runs its initialiser once per process. The first test to call this
    // captures whatever the singleton prints while it is built, and later calls return the saved
    // text without rebuilding.
    static const std::string out = [] {
        testing::internal::CaptureStdout();
        GlHandler::instance();
        return testing::internal::GetCapturedStdout();
    }();
    return out;
}

GLint currentProgram()
{
    // Starts at -1 so a query that writes nothing stays distinct from 0, which means no program.
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

} // namespace

TEST(GlHandlerGlTest, StartUpPrintsVersionsAndLinksEveryStandardProgram)
{
    QUARN_REQUIRE_GL();
    // Must come before any other use of the handler, because start-up prints only when the
    // singleton is first built.
    const std::string& out = startupOutput();
    GlHandler& handler = GlHandler::instance();
    ASSERT_TRUE(handler.usable());

    int major = 0;
    int minor = 0;
    // Rebuilds the two expected lines from the handler's own version texts, so the test does not
    // depend on any particular driver string.
    GlHandler::parseVersion(handler.glVersionText(), major, minor);
    char line[512];
    std::snprintf(line, sizeof line, "GL version <%s> %d.%d\n", handler.glVersionText().c_str(), major, minor);
    std::string expected = line;
    GlHandler::parseVersion(handler.glSlVersionText(), major, minor);
    std::snprintf(line, sizeof line, "GLSL version <%s> %d.%d\n", handler.glSlVersionText().c_str(), major, minor);
    expected += line;
    // Nothing else: no compile log, no link log, no GL error line.
    EXPECT_EQ(out, expected);
    // major and minor now come from the GLSL text. For example, "4.60" parses to 4 and 60, giving
    // 460, which passes the 330 floor.
    EXPECT_GE(major * 100 + minor, 330);

    // Exactly ids 1 to 5 and 9 to 14 must be registered, and each must report a successful link.
    // Ids 0, 6 to 8, 15 and 16 must give null.
    for (unsigned id = 0; id <= 16; ++id) {
        SCOPED_TRACE(id);
        const bool standard = (id >= 1 && id <= 5) || (id >= 9 && id <= 14);
        const Quarn2D::OpenGL::ShaderProgram* program = handler.program(id);
        ASSERT_EQ(program != nullptr, standard);
        if (!program)
            continue;
        GLint linked = GL_FALSE;
        glGetProgramiv(program->handle(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE);
    }
    // Attribute locations are fixed for every batch.
    const GLuint primitive = handler.program(12)->handle();
    EXPECT_EQ(glGetAttribLocation(primitive, "vertex"), 0);
    EXPECT_EQ(glGetAttribLocation(primitive, "vertexUV"), 2);
    EXPECT_EQ(glGetAttribLocation(primitive, "color"), 4);
    EXPECT_EQ(glGetAttribLocation(primitive, "position"), 5);
    // Only program 9 is checked for the size attribute.
    EXPECT_EQ(glGetAttribLocation(handler.program(9)->handle(), "size"), 6);
}

TEST(GlHandlerGlTest, ActivationSwitchesProgramsAndIgnoresUnknownIds)
{
    QUARN_REQUIRE_GL();
    startupOutput();
    GlHandler& handler = GlHandler::instance();
    // Line is id 10, as the handle lookup here and the later activeId check show.
    handler.activateShader(StandardShaderId::Line);
    const GLint line = GLint(handler.program(10)->handle());
    EXPECT_EQ(currentProgram(), line);
    EXPECT_EQ(handler.activeShaderHandle(), unsigned(line));

    GlCallCounter calls;
    testing::internal::CaptureStdout();
    // Unknown ids, including 0 and a large value, must print nothing, issue no glUseProgram and
    // leave id 10 active.
    for (unsigned id : {6u, 7u, 8u, 0u, 15u, 999999u})
        handler.activateShader(id);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(calls.count("glUseProgram"), 0);
    EXPECT_EQ(handler.activeId(), 10u);
    EXPECT_EQ(currentProgram(), line);

    // No cache on activation: the same id again is another glUseProgram.
    handler.activateShader(StandardShaderId::Line);
    // The counter has run since its creation, so this single glUseProgram is the one from
    // repeating the Line activation.
    EXPECT_EQ(calls.count("glUseProgram"), 1);
}

TEST(GlHandlerGlTest, SecondDeactivationMakesNoCall)
{
    QUARN_REQUIRE_GL();
    startupOutput();
    GlHandler& handler = GlHandler::instance();
    handler.activateShader(StandardShaderId::Primitive);
    GlCallCounter calls;
    // The first deactivation issues glUseProgram(0). The second finds nothing active and makes no
    // call, so both counts are one.
    handler.deactivateShader();
    handler.deactivateShader();
    EXPECT_EQ(calls.count("glUseProgram"), 1);
    EXPECT_EQ(calls.count("glUseProgram(0)"), 1);
    EXPECT_EQ(currentProgram(), 0);
    EXPECT_EQ(handler.activeShaderHandle(), 0u);
}

// With no active program, the setters, the viewport and the matrix upload
// reach no program and make no registry entry.
TEST(GlHandlerGlTest, NoActiveProgramMeansNoUniformCalls)
{
    QUARN_REQUIRE_GL();
    startupOutput();
    GlHandler& handler = GlHandler::instance();
    // Ensures no program is active before the counter starts.
    handler.deactivateShader();
    GlCallCounter calls;
    const int pattern[32] = {};
    handler.setFloatVar("zoom", 3.0f);
    handler.setFloatVar("viewPort", 3.0f, 4.0f);
    handler.setFloatVar("offset", 1.0f, 2.0f, 3.0f);
    handler.setFloatVar("color", 1.0f, 2.0f, 3.0f, 4.0f);
    handler.setIntVar("gradient", 2);
    handler.setStippleVar("stipplePattern", pattern);
    handler.setViewPort({640.0f, 480.0f});
    handler.activateViewPort();
    Quarn2D::OpenGL::MatrixSet(glm::mat4(1.0f));
    Quarn2D::OpenGL::MatrixActivate();
    EXPECT_TRUE(calls.calls().empty()) << calls.calls().front();
    EXPECT_EQ(handler.program(0), nullptr);
    EXPECT_EQ(handler.program(999999), nullptr);
}

TEST(GlHandlerGlTest, MatrixActivateUploadsTopAsMvp)
{
    QUARN_REQUIRE_GL();
    startupOutput();
    GlHandler& handler = GlHandler::instance();
    handler.activateShader(StandardShaderId::Mask);
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    Quarn2D::OpenGL::MatrixSet(m);
    GlCallCounter calls;
    // Two uploads of the same top matrix, both expected to reach GL.
    Quarn2D::OpenGL::MatrixActivate();
    Quarn2D::OpenGL::MatrixActivate();
    // Not cached: every call uploads.
    EXPECT_EQ(calls.count("glUniformMatrix4fv"), 2);
    const GLuint program = handler.activeShaderHandle();
    glm::mat4 sent(0.0f);
    // Reads the uniform back from GL to confirm that the translation set by MatrixSet arrived
    // unchanged.
    glGetUniformfv(program, glGetUniformLocation(program, "mvp"), glm::value_ptr(sent));
    EXPECT_EQ(sent, m);
    handler.deactivateShader();
}

TEST(GlHandlerGlTest, CheckErrorPrintsEveryPendingErrorClearErrorNothing)
{
    QUARN_REQUIRE_GL();
    startupOutput();
    GlCallCounter calls;
    // Mesa keeps one error at a time; the counter plays a driver with two.
    calls.queueErrors({GL_INVALID_ENUM, GL_INVALID_VALUE});
    testing::internal::CaptureStdout();
    // Each pending error gets its own line. 1280 and 1281 are the decimal values of
    // GL_INVALID_ENUM and GL_INVALID_VALUE, and the path is printed from libQuarn2D onward.
    GlHandler::checkError("glFoo", "void f()", "/home/x/libQuarn2D/source/OpenGL/Foo.cpp", 42);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error <glFoo> <void f()> 1280 <libQuarn2D/source/OpenGL/Foo.cpp> Line 42\n"
              "Error <glFoo> <void f()> 1281 <libQuarn2D/source/OpenGL/Foo.cpp> Line 42\n");

    calls.queueErrors({GL_INVALID_ENUM, GL_INVALID_OPERATION});
    // Adds a real driver error on top of the two queued ones.
    glEnable(GL_TEXTURE_1D); // a real one too: no such capability in a core context
    testing::internal::CaptureStdout();
    // clearError must drain the queued and real errors without printing. The glGetError after it
    // confirms that none remain.
    GlHandler::clearError();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A GL error inside the library names the GL call, the method and its source.
TEST(GlHandlerGlTest, LibraryErrorLineNamesCallMethodAndSource)
{
    QUARN_REQUIRE_GL();
    startupOutput();
    GlHandler& handler = GlHandler::instance();
    handler.activateShader(StandardShaderId::Primitive);
    testing::internal::CaptureStdout();
    // "zoom" is a float: an int upload is GL_INVALID_OPERATION (1282).
    handler.setIntVar("zoom", 7);
    const std::string out = testing::internal::GetCapturedStdout();
    handler.deactivateShader();
    // The line starts with the failing GL call and then the method's full signature.
    EXPECT_EQ(out.rfind("Error <glUniform1i> <void Quarn2D::OpenGL::ShaderProgram::setIntVar(", 0), 0u) << out;
    EXPECT_NE(out.find("> 1282 <libQuarn2D/source/OpenGL/ShaderProgram.cpp> Line "), std::string::npos) << out;
    // One line only: the single failing upload is reported exactly once.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

TEST(GlHandlerGlTest, DebugCallbackPrintsOnlyErrors)
{
    // Calls the debug callback directly, so this test needs no context.
    testing::internal::CaptureStderr();
    // A low-severity performance message must print nothing. Only the error-type message appears,
    // with type and severity in lowercase hex.
    MessageCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_PERFORMANCE, 1, GL_DEBUG_SEVERITY_LOW, 4, "slow", nullptr);
    MessageCallback(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 2, GL_DEBUG_SEVERITY_HIGH, 3, "bad", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "GL CALLBACK: ** GL ERROR ** type = 0x824c, severity = 0x9146, message = bad\n");
}
