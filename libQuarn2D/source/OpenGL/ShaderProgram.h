// SPDX-License-Identifier: GPL-3.0-or-later
// One linked program with a cache of the uniform values last sent.
#pragma once

#include "GlUniform.h"

#include <glm/mat4x4.hpp>

#include <array>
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

    // The same through the uniform's location, looked up once per link. A
    // name of the table and its enumerator share one cache entry.
    void setFloatVar(GlUniform uniform, float x);
    void setFloatVar(GlUniform uniform, float x, float y);
    void setFloatVar(GlUniform uniform, float x, float y, float z);
    void setFloatVar(GlUniform uniform, float x, float y, float z, float w);
    void setIntVar(GlUniform uniform, int value);
    // "stipplePattern", sent only when it differs from the last one sent
    // since forgetFrameState().
    void setStipplePattern(const int* pattern);

    // "mvp": always sent when forced, else only when it differs from the
    // matrix this program last received since forgetFrameState().
    void setMatrix(const glm::mat4& matrix, bool force);
    // Forgets the remembered matrix and pattern: at a frame's start, since
    // other code may have used the program in between.
    void forgetFrameState();

private:
    struct Slot
    {
        int location = kUnresolved;
        Var value;
    };
    static constexpr int kUnresolved = -2;

    int location(GlUniform uniform);
    void setFloats(const std::string& name, const float* values, int count);
    void setFloats(GlUniform uniform, const float* values, int count);
    void setFloats(int location, Var& cached, const float* values, int count);

    unsigned mHandle = 0;
    std::array<Slot, kGlUniformCount> mSlots;
    int mMvpLocation = kUnresolved;
    std::unordered_map<std::string, Var> mCache;
    glm::mat4 mMatrix{0.0f};
    bool mMatrixKnown = false;
    int mPattern[32] = {};
    bool mPatternKnown = false;
};

} // namespace OpenGL
} // namespace Quarn2D
