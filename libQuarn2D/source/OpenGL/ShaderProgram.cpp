// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShaderProgram.h"

#include "GlHandler.h"
#include "Shader.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

void ShaderProgram::init()
{
    // Any GL error left pending by earlier code is cleared first, so the check after the call
    // reports this call alone; every GL call below follows the same pattern.
    GlHandler::clearError();
    mHandle = glCreateProgram();
    QUARN_GL_CHECK("glCreateProgram");
}

bool ShaderProgram::attachShader(Shader& shader)
{
    GlHandler::clearError();
    glAttachShader(mHandle, shader.handle());
    QUARN_GL_CHECK("glAttachShader");
    return true;
}

bool ShaderProgram::detachShader(Shader& shader)
{
    GlHandler::clearError();
    glDetachShader(mHandle, shader.handle());
    QUARN_GL_CHECK("glDetachShader");
    return true;
}

void ShaderProgram::bindLocation(int location, const std::string& name)
{
    GlHandler::clearError();
    glBindAttribLocation(mHandle, GLuint(location), name.c_str());
    QUARN_GL_CHECK("glBindAttribLocation");
}

// Every cached location goes back to kUnresolved, so location() and setMatrix() look each uniform
// up again in the relinked program; the remembered matrix and pattern are dropped, so the next
// setMatrix() and setStipplePattern() send their values.
bool ShaderProgram::link()
{
    // Locations belong to a link.
    for (Slot& slot : mSlots)
        slot.location = kUnresolved;
    mMvpLocation = kUnresolved;
    forgetFrameState();
    GlHandler::clearError();
    glLinkProgram(mHandle);
    QUARN_GL_CHECK("glLinkProgram");
    return checkError();
}

bool ShaderProgram::checkError()
{
    GLint status = GL_FALSE;
    GlHandler::clearError();
    glGetProgramiv(mHandle, GL_LINK_STATUS, &status);
    QUARN_GL_CHECK("glGetProgramiv");
    if (status == GL_TRUE)
        return true;
    info();
    return false;
}

void ShaderProgram::info()
{
    GLint length = 0;
    GlHandler::clearError();
    glGetProgramiv(mHandle, GL_INFO_LOG_LENGTH, &length);
    QUARN_GL_CHECK("glGetProgramiv");
    if (length <= 0)
        return;
    // One byte more than GL reports, all zero, so puts() finds a NUL even if the driver fills the
    // whole reported length.
    std::vector<GLchar> log(size_t(length) + 1, 0);
    glGetProgramInfoLog(mHandle, length, nullptr, log.data());
    std::puts(log.data());
}

bool ShaderProgram::use(bool on)
{
    GlHandler::clearError();
    // Passing false binds program 0, so no program is current afterwards.
    glUseProgram(on ? mHandle : 0);
    QUARN_GL_CHECK("glUseProgram");
    return true;
}

void ShaderProgram::setFloatVar(const std::string& name, float x)
{
    const float values[1] = {x};
    setFloats(name, values, 1);
}

void ShaderProgram::setFloatVar(const std::string& name, float x, float y)
{
    const float values[2] = {x, y};
    setFloats(name, values, 2);
}

void ShaderProgram::setFloatVar(const std::string& name, float x, float y, float z)
{
    const float values[3] = {x, y, z};
    setFloats(name, values, 3);
}

void ShaderProgram::setFloatVar(const std::string& name, float x, float y, float z, float w)
{
    const float values[4] = {x, y, z, w};
    setFloats(name, values, 4);
}

// kUnresolved (-2) means not looked up yet and is distinct from the -1 that glGetUniformLocation
// returns for a uniform the program lacks; that -1 is cached too, so each uniform is looked up at
// most once per link.
int ShaderProgram::location(GlUniform uniform)
{
    Slot& slot = mSlots[static_cast<unsigned>(uniform)];
    if (slot.location == kUnresolved)
        slot.location = glGetUniformLocation(mHandle, glUniformName(uniform));
    return slot.location;
}

void ShaderProgram::setFloats(const std::string& name, const float* values, int count)
{
    // A name found in the GlUniform table goes to the enum overload, so the string and its
    // enumerator update one slot rather than two caches that could disagree.
    const GlUniform uniform = glUniformByName(name);
    if (uniform != GlUniform::Count) {
        setFloats(uniform, values, count);
        return;
    }
    Var& var = mCache[name];
    bool changed = false;
    for (int i = 0; i < count; ++i)
        changed = changed || !(std::fabs(var.f[i] - values[i]) < 1e-6f);
    if (changed)
        setFloats(glGetUniformLocation(mHandle, name.c_str()), var, values, count);
}

void ShaderProgram::setFloats(GlUniform uniform, const float* values, int count)
{
    Var& var = mSlots[static_cast<unsigned>(uniform)].value;
    bool changed = false;
    for (int i = 0; i < count; ++i)
        changed = changed || !(std::fabs(var.f[i] - values[i]) < 1e-6f);
    if (changed)
        setFloats(location(uniform), var, values, count);
}

void ShaderProgram::setFloats(int location, Var& cached, const float* values, int count)
{
    // The cache is written before the GL call, so the new values stay recorded even if the call
    // fails.
    for (int i = 0; i < count; ++i)
        cached.f[i] = values[i];
    GlHandler::clearError();
    switch (count) {
    case 1:
        glUniform1f(location, values[0]);
        QUARN_GL_CHECK("glUniform1f");
        break;
    case 2:
        glUniform2f(location, values[0], values[1]);
        QUARN_GL_CHECK("glUniform2f");
        break;
    case 3:
        glUniform3f(location, values[0], values[1], values[2]);
        QUARN_GL_CHECK("glUniform3f");
        break;
    // Any count other than 1 to 3 takes this path and reads four values.
    default:
        glUniform4f(location, values[0], values[1], values[2], values[3]);
        QUARN_GL_CHECK("glUniform4f");
        break;
    }
}

void ShaderProgram::setIntVar(const std::string& name, int value)
{
    const GlUniform uniform = glUniformByName(name);
    if (uniform != GlUniform::Count) {
        setIntVar(uniform, value);
        return;
    }
    Var& var = mCache[name];
    // Integers compare exactly; a first call with 0 sends nothing, since a new Var holds 0.
    if (var.i == value)
        return;
    var.i = value;
    GlHandler::clearError();
    glUniform1i(glGetUniformLocation(mHandle, name.c_str()), value);
    QUARN_GL_CHECK("glUniform1i");
}

void ShaderProgram::setStippleVar(const std::string& name, const int* pattern)
{
    // This call may have written "stipplePattern" itself, so the remembered pattern is dropped and
    // the next setStipplePattern() sends unconditionally.
    mPatternKnown = false;
    GlHandler::clearError();
    glUniform1iv(glGetUniformLocation(mHandle, name.c_str()), 32, pattern);
    QUARN_GL_CHECK("glUniform1iv");
}

void ShaderProgram::setFloatVar(GlUniform uniform, float x)
{
    const float values[1] = {x};
    setFloats(uniform, values, 1);
}

void ShaderProgram::setFloatVar(GlUniform uniform, float x, float y)
{
    const float values[2] = {x, y};
    setFloats(uniform, values, 2);
}

void ShaderProgram::setFloatVar(GlUniform uniform, float x, float y, float z)
{
    const float values[3] = {x, y, z};
    setFloats(uniform, values, 3);
}

void ShaderProgram::setFloatVar(GlUniform uniform, float x, float y, float z, float w)
{
    const float values[4] = {x, y, z, w};
    setFloats(uniform, values, 4);
}

void ShaderProgram::setIntVar(GlUniform uniform, int value)
{
    Var& var = mSlots[static_cast<unsigned>(uniform)].value;
    if (var.i == value)
        return;
    var.i = value;
    const int at = location(uniform);
    GlHandler::clearError();
    glUniform1i(at, value);
    QUARN_GL_CHECK("glUniform1i");
}

void ShaderProgram::setStipplePattern(const int* pattern)
{
    // The comparison and the copy both cover all 32 ints of mPattern, so pattern must point to at
    // least 32 ints.
    if (mPatternKnown && std::memcmp(mPattern, pattern, sizeof mPattern) == 0)
        return;
    std::memcpy(mPattern, pattern, sizeof mPattern);
    mPatternKnown = true;
    const int at = location(GlUniform::StipplePattern);
    GlHandler::clearError();
    glUniform1iv(at, 32, pattern);
    QUARN_GL_CHECK("glUniform1iv");
}

void ShaderProgram::setMatrix(const glm::mat4& matrix, bool force)
{
    // glm's == compares all 16 floats exactly, so any change, however small, is sent; force skips
    // the comparison but still updates the remembered matrix.
    if (!force && mMatrixKnown && mMatrix == matrix)
        return;
    mMatrix = matrix;
    mMatrixKnown = true;
    // The mvp location is cached until the next link() resets it; a -1 for a program with no "mvp"
    // is cached as well.
    if (mMvpLocation == kUnresolved)
        mMvpLocation = glGetUniformLocation(mHandle, "mvp");
    GlHandler::clearError();
    glUniformMatrix4fv(mMvpLocation, 1, GL_FALSE, glm::value_ptr(matrix));
    QUARN_GL_CHECK("glUniformMatrix4fv");
}

void ShaderProgram::forgetFrameState()
{
    mMatrixKnown = false;
    mPatternKnown = false;
}

} // namespace OpenGL
} // namespace Quarn2D
