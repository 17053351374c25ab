// SPDX-License-Identifier: GPL-3.0-or-later
// One linked program with a cache of the uniform values last sent.
#pragma once

#include <string>
#include <unordered_map>

namespace Quarn2D {
namespace OpenGL {

class Shader;

// Needs a current context. Copies name the same GL program (which is never
// deleted) and carry a copy of the cache.
class ShaderProgram
{
public:
    struct Var
    {
        float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        int i = 0;
    };

    ShaderProgram() = default;

    void init();
    unsigned handle() const { return mHandle; }
    bool attachShader(Shader& shader);
    bool detachShader(Shader& shader);
    // Takes effect at the next link.
    void bindLocation(int location, const std::string& name);
    bool link();
    // True when linked; otherwise prints the info log.
    bool checkError();
    void info();
    bool use(bool on);

    // Changes below 1e-6 in every component send nothing. A name seen for the
    // first time compares against zero, which is what GL gives every uniform
    // at link time.
    void setFloatVar(const std::string& name, float x);
    void setFloatVar(const std::string& name, float x, float y);
    void setFloatVar(const std::string& name, float x, float y, float z);
    void setFloatVar(const std::string& name, float x, float y, float z, float w);
    void setIntVar(const std::string& name, int value);
    // 32 ints, sent on every call.
    void setStippleVar(const std::string& name, const int* pattern);

private:
    void setFloats(const std::string& name, const float* values, int count);

    unsigned mHandle = 0;
    std::unordered_map<std::string, Var> mCache;
};

} // namespace OpenGL
} // namespace Quarn2D
