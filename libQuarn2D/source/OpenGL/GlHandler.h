// SPDX-License-Identifier: GPL-3.0-or-later
// The process-wide owner of the OpenGL state every batch shares. Free of GL
// headers, so that Qt GUI sources can include it after Qt's OpenGL headers.
#pragma once

#include "ShaderProgram.h"

#include <glm/vec2.hpp>

#include <map>
#include <string>

namespace Quarn2D {
namespace OpenGL {

// Ids of the standard programs; 6, 7 and 8 are not used.
enum class StandardShaderId : unsigned {
    Texture = 1,
    TextureTerrain = 2,
    TextureFont = 3,
    TextureFontSdf = 4,
    VectorFont = 5,
    Point = 9,
    Line = 10,
    LineSingleColor = 11,
    Primitive = 12,
    PrimitiveSingleColor = 13,
    Mask = 14
};

// The first instance() must run with an OpenGL 3.3 context current; every
// surface that draws later shares GL objects with that context. Programs and
// shaders are never deleted.
class GlHandler
{
public:
    static GlHandler& instance();
    // The handler once instance() has built it, else null: for code that
    // must not build it, such as the teardown of GL objects.
    static GlHandler* built();
    ~GlHandler();
    GlHandler(const GlHandler&) = delete;
    GlHandler& operator=(const GlHandler&) = delete;

    // False when the GL entry points could not be loaded: then no program
    // exists and every GL class must draw nothing.
    bool usable() const { return mUsable; }

    // Unknown ids change nothing; a known id is made current on every call.
    void activateShader(unsigned id);
    void activateShader(StandardShaderId id) { activateShader(static_cast<unsigned>(id)); }
    void deactivateShader();
    unsigned activeId() const { return mActiveId; }
    // GL name of the active program, 0 when none is active.
    unsigned activeShaderHandle() const;
    // The registered program under id, or null.
    const ShaderProgram* program(unsigned id) const;

    // Uniforms of the active program, through its value cache; nothing happens
    // while no program is active.
    void setFloatVar(const std::string& name, float x);
    void setFloatVar(const std::string& name, float x, float y);
    void setFloatVar(const std::string& name, float x, float y, float z);
    void setFloatVar(const std::string& name, float x, float y, float z, float w);
    void setIntVar(const std::string& name, int value);
    void setStippleVar(const std::string& name, const int* pattern);
    // The batches' hot path: locations resolved once, the same value cache.
    void setFloatVar(GlUniform uniform, float x);
    void setFloatVar(GlUniform uniform, float x, float y);
    void setFloatVar(GlUniform uniform, float x, float y, float z);
    void setFloatVar(GlUniform uniform, float x, float y, float z, float w);
    void setIntVar(GlUniform uniform, int value);
    // "stipplePattern" unless the active program already holds it.
    void setStipplePattern(const int* pattern);
    // "mvp" of the active program unless it already holds this matrix; force
    // sends it anyway.
    void setMatrix(const glm::mat4& matrix, bool force = false);
    // Every program forgets the matrix and pattern it remembers.
    void forgetFrameState();

    void setViewPort(glm::vec2 size) { mViewPort = size; }
    glm::vec2 viewPort() const { return mViewPort; }
    // Sets "viewPort" of the active program to the stored size.
    void activateViewPort();

    void setZoom(float zoom) { mZoom = zoom; }
    float zoom() const { return mZoom; }
    // Source factor of every batch's glBlendFunc; the handler never calls it.
    void setBlendFunction(unsigned factor) { mBlendFunction = factor; }
    unsigned blendFunction() const { return mBlendFunction; }

    const std::string& glVersionText() const { return mGlVersionText; }
    const std::string& glSlVersionText() const { return mGlSlVersionText; }
    // Parse the version texts and print them; major * 100 + minor.
    int glVersion() const;
    int glSlVersion() const;
    // major * 100 + minor of a version text such as "4.5 (Core Profile) Mesa".
    static int parseVersion(const std::string& text, int& major, int& minor);

    // Prints every pending GL error as one line under the given call.
    static void checkError(const std::string& call, const std::string& function, const std::string& file, int line);
    // Drains pending GL errors silently, so the next check blames only its call.
    static void clearError();

private:
    GlHandler();
    void initStandardShaders();
    ShaderProgram* activeProgram();

    std::map<unsigned, ShaderProgram> mPrograms;
    unsigned mActiveId = 999999;
    ShaderProgram* mActive = nullptr;
    std::string mGlVersionText;
    std::string mGlSlVersionText;
    glm::vec2 mViewPort{0.0f, 0.0f};
    float mZoom = 1.0f;
    unsigned mBlendFunction; // GL_SRC_ALPHA, set by the constructor
    bool mUsable = false;
};

} // namespace OpenGL
} // namespace Quarn2D

// Checks the GL call just made, naming the calling function, file and line.
#define QUARN_GL_CHECK(call) \
    ::Quarn2D::OpenGL::GlHandler::checkError(call, __PRETTY_FUNCTION__, __FILE__, __LINE__)
