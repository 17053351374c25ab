// SPDX-License-Identifier: GPL-3.0-or-later
// Shader stages and the program's uniform cache, counted in GL calls.
#include "GlCallCounter.h"
#include "GlTestContext.h"

#include "OpenGL/GlHandler.h"
#include "OpenGL/Shader.h"
#include "OpenGL/ShaderProgram.h"
#include "OpenGL/ShaderSources.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <cstring>
#include <fstream>

using Quarn2D::OpenGL::GlHandler;
using Quarn2D::OpenGL::Shader;
using Quarn2D::OpenGL::StandardShaderId;
using QuarnTest::GlCallCounter;

namespace {

// Reads the value GL itself holds for the uniform in the active program, so the tests see what was
// uploaded rather than what the cache believes; components past the uniform's size stay 0.
float uniformFloat(const char* name, int component = 0)
{
    const GLuint program = GlHandler::instance().activeShaderHandle();
    float values[4] = {};
    glGetUniformfv(program, glGetUniformLocation(program, name), values);
    return values[component];
}

// Makes the Primitive program current and hands back the handler whose setters act on it.
GlHandler& primitiveProgram()
{
    GlHandler& handler = GlHandler::instance();
    handler.activateShader(StandardShaderId::Primitive);
    return handler;
}

// A minimal vertex stage; its length is taken with strlen, so the array's terminating NUL is never
// part of what is passed as source.
const char kVertexSource[] = "#version 330 core\n"
                             "in vec4 vertex;\n"
                             "uniform mat4 mvp;\n"
                             "void main()\n"
                             "{\n"
                             "    gl_Position = mvp * vertex;\n"
                             "}\n";

} // namespace

TEST(ShaderProgramGlTest, FloatCacheSkipsChangesBelowOneMillionth)
{
    QUARN_REQUIRE_GL();
    GlHandler& handler = primitiveProgram();
    // Program 12's "zoom" has never been set in this process, or is reset here.
    handler.setFloatVar("zoom", 0.5f);
    struct Step
    {
        float value;
        int uploads;
        float sent;
    };
    // Traced against the last value sent: 1.0 differs from 0.5 and is sent; 1.0 again is skipped;
    // 1.0000005 is 5e-7 away and skipped, so GL still holds 1.0; 1.00001 is 1e-5 away and sent;
    // 1.0 then differs from the cached 1.00001 and is sent again.
    const Step steps[] = {
        {1.0f, 1, 1.0f},
        {1.0f, 0, 1.0f},
        {1.0000005f, 0, 1.0f},
        {1.00001f, 1, 1.00001f},
        {1.0f, 1, 1.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        // A fresh counter per step, so each count covers only that step's one setter call.
        GlCallCounter calls;
        handler.setFloatVar("zoom", step.value);
        EXPECT_EQ(calls.count("glUniform1f"), step.uploads);
        EXPECT_FLOAT_EQ(uniformFloat("zoom"), step.sent);
    }
}

TEST(ShaderProgramGlTest, VectorSetterSendsAllComponentsWhenOneChanged)
{
    QUARN_REQUIRE_GL();
    GlHandler& handler = primitiveProgram();
    handler.setFloatVar("textureScale", 1.0f, 2.0f);
    GlCallCounter calls;
    handler.setFloatVar("textureScale", 1.0f, 2.0f);
    EXPECT_EQ(calls.count("glUniform2f"), 0);
    // Only y changed, yet the readback shows x as well, confirming that one glUniform2f carries
    // both components.
    handler.setFloatVar("textureScale", 1.0f, 3.0f);
    ASSERT_EQ(calls.count("glUniform2f"), 1);
    EXPECT_FLOAT_EQ(uniformFloat("textureScale", 0), 1.0f);
    EXPECT_FLOAT_EQ(uniformFloat("textureScale", 1), 3.0f);
}

// A new cache record is zero, which is what GL gives every uniform at link.
TEST(ShaderProgramGlTest, FirstSetToZeroSendsNothing)
{
    QUARN_REQUIRE_GL();
    GlHandler& handler = GlHandler::instance();
    handler.activateShader(StandardShaderId::PrimitiveSingleColor);
    // A copy of the registered program: the same GL program with its own cache.
    Quarn2D::OpenGL::ShaderProgram program = *handler.program(13);
    GlCallCounter calls;
    program.setIntVar("neverSetInt", 0);
    program.setFloatVar("neverSetVec4", 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(calls.count("glUniform1i"), 0);
    EXPECT_EQ(calls.count("glUniform4f"), 0);
    // The first 4 differs from the zero record and is sent; the repeat matches it and is skipped,
    // giving one glUniform1i in all.
    program.setIntVar("neverSetInt", 4);
    program.setIntVar("neverSetInt", 4);
    EXPECT_EQ(calls.count("glUniform1i"), 1);
    handler.deactivateShader();
}

TEST(ShaderProgramGlTest, StipplePatternIsSentEveryTime)
{
    QUARN_REQUIRE_GL();
    GlHandler& handler = primitiveProgram();
    int pattern[32];
    for (int i = 0; i < 32; ++i)
        pattern[i] = i * 3;
    GlCallCounter calls;
    // The stipple setter keeps no cache: the same array twice gives two uploads, and element 31
    // reading 93 (31 × 3) shows all 32 entries arrived.
    handler.setStippleVar("stipplePattern", pattern);
    handler.setStippleVar("stipplePattern", pattern);
    EXPECT_EQ(calls.count("glUniform1iv"), 2);
    const GLuint program = handler.activeShaderHandle();
    GLint row = -1;
    glGetUniformiv(program, glGetUniformLocation(program, "stipplePattern[31]"), &row);
    EXPECT_EQ(row, 93);
    handler.deactivateShader();
}

// The embedded sources carry no NUL; loadSource must stop at the length.
TEST(ShaderProgramGlTest, SourceWithoutTerminatorCompiles)
{
    QUARN_REQUIRE_GL();
    GlHandler::instance();
    const size_t length = std::strlen(kVertexSource);
    std::string bytes(kVertexSource, length);
    // Bytes after the given length that would break the compile if read; a silent, successful
    // compile shows loadSource passed on only length bytes.
    bytes += "garbage that must not be read }}}";
    Shader shader(Shader::EVertex);
    ASSERT_NE(shader.handle(), 0u);
    EXPECT_TRUE(shader.loadSource(reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(length)));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(shader.compile());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(ShaderProgramGlTest, CompileAndLinkFailuresPrintTheLog)
{
    QUARN_REQUIRE_GL();
    GlHandler::instance();
    const char broken[] = "#version 330 core\nvoid main() { undeclared = 1; }\n";
    Shader shader(Shader::EFragment);
    shader.loadSource(reinterpret_cast<const unsigned char*>(broken), unsigned(sizeof broken - 1));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(shader.compile());
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");

    Shader vertex(Shader::EVertex);
    vertex.loadSource(reinterpret_cast<const unsigned char*>(kVertexSource), unsigned(std::strlen(kVertexSource)));
    ASSERT_TRUE(vertex.compile());
    Quarn2D::OpenGL::ShaderProgram program;
    program.init();
    program.attachShader(vertex);
    program.attachShader(shader);
    testing::internal::CaptureStdout();
    // The vertex stage compiled, so this link failure comes from the attached fragment stage that
    // did not.
    EXPECT_FALSE(program.link());
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
}

TEST(ShaderProgramGlTest, LoadsSourceFromFile)
{
    QUARN_REQUIRE_GL();
    GlHandler::instance();
    const QuarnTest::TempFolder folder;
    const std::string path = folder.file("quarn_shader_test.vert");
    {
        std::ofstream file(path);
        file << kVertexSource;
    }
    Shader shader(Shader::EVertex);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(shader.loadSource(path));
    // Loading from a file echoes the whole source between "pSource <" and ">" on one printed line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "pSource <" + std::string(kVertexSource) + ">\n");
    EXPECT_TRUE(shader.compile());
    // Removing the file first makes the second load meet a path that does not exist, which must
    // return false.
    std::remove(path.c_str());

    Shader missing(Shader::EVertex);
    EXPECT_FALSE(missing.loadSource(path));
}

// Sources that no program uses are kept compilable all the same.
TEST(ShaderProgramGlTest, UnusedSourcesCompile)
{
    QUARN_REQUIRE_GL();
    GlHandler::instance();
    const struct
    {
        const char* name;
        Shader::TShaderType type;
        const unsigned char* source;
        unsigned length;
    } sources[] = {
        {"ShaderPolygon_frag", Shader::EFragment, Quarn2D::ShaderPolygon_frag, Quarn2D::ShaderPolygon_frag_len},
        {"ShaderLine_geom", Shader::EGeometry, Quarn2D::ShaderLine_geom, Quarn2D::ShaderLine_geom_len},
        {"ShaderLineAdjacency_geom", Shader::EGeometry, Quarn2D::ShaderLineAdjacency_geom,
         Quarn2D::ShaderLineAdjacency_geom_len},
        {"ShaderLineColor_vert", Shader::EVertex, Quarn2D::ShaderLineColor_vert, Quarn2D::ShaderLineColor_vert_len},
    };
    // Each source is compiled with its own stage type and embedded length; only the compile result
    // is checked.
    for (const auto& s : sources) {
        SCOPED_TRACE(s.name);
        Shader shader(s.type);
        shader.loadSource(s.source, s.length);
        EXPECT_TRUE(shader.compile());
    }
}
