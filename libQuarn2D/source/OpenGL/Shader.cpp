// SPDX-License-Identifier: GPL-3.0-or-later
#include "Shader.h"

#include <GL/glew.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace Quarn2D {
namespace OpenGL {

Shader::Shader(TShaderType type) : mType(type)
{
    // A GL context must be current when constructing, since glCreateShader is called here.
    switch (type) {
    case EVertex:
        mHandle = glCreateShader(GL_VERTEX_SHADER);
        break;
    case EFragment:
        mHandle = glCreateShader(GL_FRAGMENT_SHADER);
        break;
    case EGeometry:
        mHandle = glCreateShader(GL_GEOMETRY_SHADER);
        break;
    }
}

bool Shader::loadSource(const unsigned char* source, unsigned int length)
{
    // The embedded sources carry no NUL; the string adds one.
    const std::string text(reinterpret_cast<const char*>(source), length);
    const GLchar* pointer = text.c_str();
    glShaderSource(mHandle, 1, &pointer, nullptr);
    // This always returns true; errors in the source show up only from compile.
    return true;
}

bool Shader::loadSource(const std::string& path)
{
    std::ifstream file(path);
    // False is returned only when the file cannot be opened.
    if (!file)
        return false;
    std::string text;
    std::string line;
    while (std::getline(file, line)) {
        text += line;
        // getline strips the newlines, so one is added back after each line; the last line gets
        // one even if the file had none.
        text += '\n';
    }
    // The whole source is printed to standard output on every file load.
    std::printf("pSource <%s>\n", text.c_str());
    const GLchar* pointer = text.c_str();
    glShaderSource(mHandle, 1, &pointer, nullptr);
    return true;
}

bool Shader::compile()
{
    glCompileShader(mHandle);
    // The result is the compile status; on failure the log has already been printed.
    return checkError();
}

bool Shader::checkError()
{
    GLint status = GL_FALSE;
    glGetShaderiv(mHandle, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return true;
    info();
    return false;
}

void Shader::info()
{
    GLint length = 0;
    glGetShaderiv(mHandle, GL_INFO_LOG_LENGTH, &length);
    // An empty log prints nothing.
    if (length <= 0)
        return;
    // The buffer is one byte longer and zero-filled, so puts always finds a terminator.
    std::vector<GLchar> log(size_t(length) + 1, 0);
    glGetShaderInfoLog(mHandle, length, nullptr, log.data());
    std::puts(log.data());
}

} // namespace OpenGL
} // namespace Quarn2D
