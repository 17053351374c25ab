// SPDX-License-Identifier: GPL-3.0-or-later
// One shader stage.
#pragma once

#include <string>

namespace Quarn2D {
namespace OpenGL {

// Needs a current context. The GL shader is never deleted: it stays attached
// to its program for the life of the context.
class Shader
{
public:
    enum TShaderType { EVertex = 0, EFragment = 1, EGeometry = 2 };

    // Creates the GL shader; an unknown type creates none (handle 0).
    explicit Shader(TShaderType type);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    TShaderType type() const { return mType; }
    unsigned handle() const { return mHandle; }

    // The bytes need no terminating NUL.
    bool loadSource(const unsigned char* source, unsigned int length);
    // False when the file cannot be opened.
    bool loadSource(const std::string& path);
    bool compile();
    // True when compiled; otherwise prints the info log.
    bool checkError();
    void info();

private:
    TShaderType mType;
    unsigned mHandle = 0;
};

} // namespace OpenGL
} // namespace Quarn2D
