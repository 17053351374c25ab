// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShaderProgram.h"

#include "GlHandler.h"
#include "Shader.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

void ShaderProgram::init()
{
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

bool ShaderProgram::link()
{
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
    std::vector<GLchar> log(size_t(length) + 1, 0);
    glGetProgramInfoLog(mHandle, length, nullptr, log.data());
    std::puts(log.data());
}

bool ShaderProgram::use(bool on)
{
    GlHandler::clearError();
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

void ShaderProgram::setFloats(const std::string& name, const float* values, int count)
{
    Var& cached = mCache[name];
    bool changed = false;
    for (int i = 0; i < count; ++i)
        changed = changed || !(std::fabs(cached.f[i] - values[i]) < 1e-6f);
    if (!changed)
        return;
    for (int i = 0; i < count; ++i)
        cached.f[i] = values[i];

    // Locations are looked up every time; the cache only saves the upload.
    GlHandler::clearError();
    const GLint location = glGetUniformLocation(mHandle, name.c_str());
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
    default:
        glUniform4f(location, values[0], values[1], values[2], values[3]);
        QUARN_GL_CHECK("glUniform4f");
        break;
    }
}

void ShaderProgram::setIntVar(const std::string& name, int value)
{
    Var& cached = mCache[name];
    if (cached.i == value)
        return;
    cached.i = value;
    GlHandler::clearError();
    glUniform1i(glGetUniformLocation(mHandle, name.c_str()), value);
    QUARN_GL_CHECK("glUniform1i");
}

void ShaderProgram::setStippleVar(const std::string& name, const int* pattern)
{
    GlHandler::clearError();
    glUniform1iv(glGetUniformLocation(mHandle, name.c_str()), 32, pattern);
    QUARN_GL_CHECK("glUniform1iv");
}

} // namespace OpenGL
} // namespace Quarn2D
