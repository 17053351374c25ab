// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlHandler.h"

#include "GlApi.h"

#include <cctype>
#include <cstdio>

namespace Quarn2D {
namespace OpenGL {

namespace {

// glGetString returns null when no context is current or the name is unknown. That case becomes
// empty text, which parseVersion reads as version 0.0.
std::string glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Digits at text[pos...], capped so that a driver's odd text cannot overflow.
int readNumber(const std::string& text, size_t pos)
{
    // Once value reaches 100000, further digits are still skipped but no longer added. For
    // example, "4294967296" stops at 429496, so the result stays below 1000000.
    int value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        if (value < 100000)
            value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return value;
}

// Error lines name the file from the source tree's root on, not the build's path.
std::string sourcePath(const std::string& file)
{
    // A build path such as "/build/x/libQuarn2D/source/OpenGL/GlHandler.cpp" is cut to
    // "libQuarn2D/source/OpenGL/GlHandler.cpp". A path without that part is printed whole.
    const size_t at = file.find("libQuarn2D/source/");
    return at == std::string::npos ? file : file.substr(at);
}

// Set by the constructor and cleared by the destructor, so built() reports the handler only
// between the two, even when it is unusable.
GlHandler* gBuilt = nullptr;

} // namespace

GlHandler& GlHandler::instance()
{
    // A function-local static is built by the first call, with whatever context is current then,
    // and destroyed at program exit.
    static GlHandler handler;
    return handler;
}

GlHandler* GlHandler::built()
{
    return gBuilt;
}

GlHandler::~GlHandler()
{
    gBuilt = nullptr;
}

// The blend source factor is set here because the header names no GL enums.
GlHandler::GlHandler() : mBlendFunction(GL_SRC_ALPHA)
{
    // Registered before glewInit can fail, so built() returns even a handler that is not usable.
    gBuilt = this;
    // GLEW then loads entry points even when a core profile does not list their extensions.
    glewExperimental = GL_TRUE;
    const GLenum err = glewInit();
    // Under EGL GLEW finds no GLX display although the entry points loaded.
    const bool eglLoaded = err == GLEW_ERROR_NO_GLX_DISPLAY && glCreateProgram && glUseProgram;
    // Any other GLEW result leaves mUsable false and returns before the programs are built.
    // mPrograms then stays empty, and activateShader finds no id.
    mUsable = err == GLEW_OK || eglLoaded;
    if (!mUsable) {
        std::printf("GlHandler::GlHandler Error: %s\n", reinterpret_cast<const char*>(glewGetErrorString(err)));
        return;
    }
    // The glewInit above may leave GL_INVALID_ENUM behind on a core context.
    clearError();

    // Debug output is enabled only when the loader found this entry point.
    if (glDebugMessageCallback) {
        glEnable(GL_DEBUG_OUTPUT);
        glDebugMessageCallback(MessageCallback, nullptr);
    }
    // The version texts are read once here. The two version calls below only print, and their
    // results are dropped.
    mGlVersionText = glText(GL_VERSION);
    mGlSlVersionText = glText(GL_SHADING_LANGUAGE_VERSION);
    initStandardShaders();
    glVersion();
    glSlVersion();
}

ShaderProgram* GlHandler::activeProgram()
{
    // mActiveId starts at 999999 with mActive null, so this returns null until activateShader
    // succeeds. After deactivateShader it is again null.
    return mActiveId == 0 ? nullptr : mActive;
}

const ShaderProgram* GlHandler::program(unsigned id) const
{
    const auto it = mPrograms.find(id);
    return it == mPrograms.end() ? nullptr : &it->second;
}

void GlHandler::activateShader(unsigned id)
{
    // Not checked against mUsable: an unusable handler holds no programs, so the lookup fails and
    // nothing changes.
    const auto it = mPrograms.find(id);
    if (it == mPrograms.end())
        return;
    mActiveId = id;
    mActive = &it->second;
    // use(true) runs on every call, even when this id is already active.
    it->second.use(true);
}

void GlHandler::deactivateShader()
{
    // Before the first activation mActiveId is 999999, not 0, so this call still unbinds with
    // glUseProgram(0).
    if (!mUsable || mActiveId == 0)
        return;
    mActiveId = 0;
    mActive = nullptr;
    // Pending errors are drained first so the check below reports only glUseProgram.
    clearError();
    glUseProgram(0);
    QUARN_GL_CHECK("glUseProgram");
}

unsigned GlHandler::activeShaderHandle() const
{
    // Looks the id up again instead of reading mActive. Both 0 and 999999 miss among the standard
    // ids 1 to 14, so the result is 0.
    const ShaderProgram* active = program(mActiveId);
    return active ? active->handle() : 0;
}

void GlHandler::setFloatVar(const std::string& name, float x)
{
    if (ShaderProgram* active = activeProgram())
        active->setFloatVar(name, x);
}

void GlHandler::setFloatVar(const std::string& name, float x, float y)
{
    if (ShaderProgram* active = activeProgram())
        active->setFloatVar(name, x, y);
}

void GlHandler::setFloatVar(const std::string& name, float x, float y, float z)
{
    if (ShaderProgram* active = activeProgram())
        active->setFloatVar(name, x, y, z);
}

void GlHandler::setFloatVar(const std::string& name, float x, float y, float z, float w)
{
    if (ShaderProgram* active = activeProgram())
        active->setFloatVar(name, x, y, z, w);
}

void GlHandler::setIntVar(const std::string& name, int value)
{
    if (ShaderProgram* active = activeProgram())
        active->setIntVar(name, value);
}

void GlHandler::setStippleVar(const std::string& name, const int* pattern)
{
    if (ShaderProgram* active = activeProgram())
        active->setStippleVar(name, pattern);
}

void GlHandler::setFloatVar(GlUniform uniform, float x)
{
    if (ShaderProgram* active = activeProgram())
        active->setFloatVar(uniform, x);
}

void GlHandler::setFloatVar(GlUniform uniform, float x, float y)
{
    if (ShaderProgram* active = activeProgram())
        active->setFloatVar(uniform, x, y);
}

void GlHandler::setFloatVar(GlUniform uniform, float x, float y, float z)
{
    if (ShaderProgram* active = activeProgram())
        active->setFloatVar(uniform, x, y, z);
}

void GlHandler::setFloatVar(GlUniform uniform, float x, float y, float z, float w)
{
    if (ShaderProgram* active = activeProgram())
        active->setFloatVar(uniform, x, y, z, w);
}

void GlHandler::setIntVar(GlUniform uniform, int value)
{
    if (ShaderProgram* active = activeProgram())
        active->setIntVar(uniform, value);
}

void GlHandler::setStipplePattern(const int* pattern)
{
    if (ShaderProgram* active = activeProgram())
        active->setStipplePattern(pattern);
}

void GlHandler::setMatrix(const glm::mat4& matrix, bool force)
{
    ShaderProgram* active = activeProgram();
    // The only setter that also tests mUsable; an unusable handler never has an active program
    // anyway.
    if (mUsable && active)
        active->setMatrix(matrix, force);
}

// Every program drops its remembered matrix and pattern, so the next setMatrix or
// setStipplePattern sends its value even if it is equal.
void GlHandler::forgetFrameState()
{
    for (auto& entry : mPrograms)
        entry.second.forgetFrameState();
}

void GlHandler::activateViewPort()
{
    // Goes through the cached uniform path, so nothing is sent while no program is active.
    setFloatVar(GlUniform::ViewPort, mViewPort.x, mViewPort.y);
}

int GlHandler::parseVersion(const std::string& text, int& major, int& minor)
{
    size_t pos = 0;
    // Leading spaces are skipped. For "4.5 (Core Profile) Mesa" major is 4, the dot is at 1 and
    // minor is 5, giving 405.
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    major = readNumber(text, pos);
    // The first dot of the whole text is used. " 3.30" gives major 3 and minor 30, so 330. A text
    // without a dot, such as empty text, gets minor 0.
    const size_t point = text.find('.');
    minor = point == std::string::npos ? 0 : readNumber(text, point + 1);
    return major * 100 + minor;
}

int GlHandler::glVersion() const
{
    int major = 0;
    int minor = 0;
    const int version = parseVersion(mGlVersionText, major, minor);
    std::printf("GL version <%s> %d.%d\n", mGlVersionText.c_str(), major, minor);
    return version;
}

int GlHandler::glSlVersion() const
{
    int major = 0;
    int minor = 0;
    const int version = parseVersion(mGlSlVersionText, major, minor);
    std::printf("GLSL version <%s> %d.%d\n", mGlSlVersionText.c_str(), major, minor);
    return version;
}

void GlHandler::checkError(const std::string& call, const std::string& function, const std::string& file, int line)
{
    const std::string path = sourcePath(file);
    // glGetError returns one pending flag per call, so the loop prints one line per flag until
    // GL_NO_ERROR.
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError())
        std::printf("Error <%s> <%s> %d <%s> Line %d\n", call.c_str(), function.c_str(), int(code), path.c_str(),
                    line);
}

void GlHandler::clearError()
{
    // The empty body only discards flags.
    while (glGetError() != GL_NO_ERROR) {
    }
}

} // namespace OpenGL
} // namespace Quarn2D

void GLAPIENTRY MessageCallback(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                                const void*)
{
    // Only debug messages of type error are printed; every other type is dropped.
    if (type != GL_DEBUG_TYPE_ERROR)
        return;
    std::fprintf(stderr, "GL CALLBACK: %s type = 0x%x, severity = 0x%x, message = %s\n", "** GL ERROR **", type,
                 severity, message);
}
