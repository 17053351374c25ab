// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlCallCounter.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace QuarnTest {

namespace {

// The counter that note() records into and glGetError takes queued codes from. It is null outside
// a counter's lifetime, so the wrappers then only forward. Because there is a single pointer, only
// one counter works at a time: a second constructor takes it over, and the first destructor to run
// sets it back to null.
GlCallCounter* sActive = nullptr;

// Formats one argument for a call record. Pointers become "p", so records never contain addresses.
// Floating values go through %g, so 1.5f gives "1.5". Every other type (enums, GLint, GLuint,
// GLboolean) goes through long long as a decimal, so GLuint 4294967295 prints as 4294967295 and
// not as -1.
template <typename T>
void appendArgument(std::string& text, T value)
{
    if constexpr (std::is_pointer_v<T>) {
        text += 'p';
    } else if constexpr (std::is_floating_point_v<T>) {
        // 32 bytes hold any %g text of a double at the default precision.
        char number[32];
        std::snprintf(number, sizeof number, "%g", double(value));
        text += number;
    } else {
        text += std::to_string(static_cast<long long>(value));
    }
}

// Builds "name(a, b)" and hands it to the active counter. With no counter it returns before
// building any text. For example, note("glViewport", 0, 0, 640, 480) records "glViewport(0, 0,
// 640, 480)", and note("glGetError") records "glGetError()".
template <typename... A>
void note(const char* name, A... args)
{
    if (!sActive)
        return;
    std::string text = name;
    text += '(';
    // The fold below runs once per argument, left to right. Each step reads first before setting
    // it to false, so the separator is "" before the first argument and ", " before each later
    // one.
    bool first = true;
    ((text += first ? "" : ", ", first = false, appendArgument(text, args)), ...);
    text += ')';
    sActive->record(std::move(text));
}

// A counting stand-in for one GLEW function pointer.
template <auto* Slot, typename Fn = std::remove_pointer_t<decltype(Slot)>>
struct Hook;

// Slot is the address of one __glew* pointer variable, so each entry point gets its own real and
// name statics and its own call function. That function's signature equals the pointer's type, so
// it can be stored in the slot.
template <auto* Slot, typename R, typename... A>
struct Hook<Slot, R(GLAPIENTRY*)(A...)>
{
    using Fn = R(GLAPIENTRY*)(A...);
    // The driver's function taken from the slot by install. remove() writes it back, and call
    // forwards to it.
    static inline Fn real = nullptr;
    // The entry point's name that call passes to note(); set by install.
    static inline const char* name = nullptr;

    // Sits in the GLEW slot in place of the driver's pointer. It records the call when a counter
    // is active, then forwards the same arguments and returns the driver's result unchanged.
    static R GLAPIENTRY call(A... args)
    {
        note(name, args...);
        return real(args...);
    }
    // Swaps only when the slot is loaded and does not already hold call. A null slot (no such
    // driver function) stays null. A repeated install must not copy call into real, because call
    // would then forward to itself forever.
    static void install(const char* entry)
    {
        name = entry;
        if (*Slot && *Slot != &call) {
            real = *Slot;
            *Slot = &call;
        }
    }
    // Puts the driver's pointer back only while the slot still holds call. If the slot was
    // reloaded meanwhile, it is left as it is.
    static void remove()
    {
        if (*Slot == &call)
            *Slot = real;
    }
};

// One Hook instantiation reduced to plain function pointers, so the constructor and destructor can
// loop over a single array of otherwise unrelated template types.
struct GlewEntry
{
    const char* name;
    void (*install)(const char*);
    void (*remove)();
};

// Pairs a name with Hook<Slot>'s install and remove, so each table line needs only the slot's
// address and the name.
template <auto* Slot>
constexpr GlewEntry entry(const char* name)
{
    return {name, &Hook<Slot>::install, &Hook<Slot>::remove};
}

// Entry points above OpenGL 1.1 that tests count.
const GlewEntry kGlewEntries[] = {
    entry<&__glewUseProgram>("glUseProgram"),
    entry<&__glewGetUniformLocation>("glGetUniformLocation"),
    entry<&__glewUniform1f>("glUniform1f"),
    entry<&__glewUniform2f>("glUniform2f"),
    entry<&__glewUniform3f>("glUniform3f"),
    entry<&__glewUniform4f>("glUniform4f"),
    entry<&__glewUniform1i>("glUniform1i"),
    entry<&__glewUniform1iv>("glUniform1iv"),
    entry<&__glewUniformMatrix4fv>("glUniformMatrix4fv"),
    entry<&__glewCreateProgram>("glCreateProgram"),
    entry<&__glewLinkProgram>("glLinkProgram"),
    entry<&__glewCompileShader>("glCompileShader"),
    entry<&__glewGenBuffers>("glGenBuffers"),
    entry<&__glewDeleteBuffers>("glDeleteBuffers"),
    entry<&__glewBindBuffer>("glBindBuffer"),
    entry<&__glewBufferData>("glBufferData"),
    entry<&__glewBufferSubData>("glBufferSubData"),
    entry<&__glewGenVertexArrays>("glGenVertexArrays"),
    entry<&__glewDeleteVertexArrays>("glDeleteVertexArrays"),
    entry<&__glewBindVertexArray>("glBindVertexArray"),
    entry<&__glewVertexAttribPointer>("glVertexAttribPointer"),
    entry<&__glewEnableVertexAttribArray>("glEnableVertexAttribArray"),
    entry<&__glewDisableVertexAttribArray>("glDisableVertexAttribArray"),
    entry<&__glewPrimitiveRestartIndex>("glPrimitiveRestartIndex"),
    entry<&__glewActiveTexture>("glActiveTexture"),
    entry<&__glewGenerateMipmap>("glGenerateMipmap"),
    entry<&__glewGenFramebuffers>("glGenFramebuffers"),
    entry<&__glewDeleteFramebuffers>("glDeleteFramebuffers"),
    entry<&__glewBindFramebuffer>("glBindFramebuffer"),
    entry<&__glewFramebufferTexture2D>("glFramebufferTexture2D"),
    entry<&__glewFramebufferRenderbuffer>("glFramebufferRenderbuffer"),
    entry<&__glewGenRenderbuffers>("glGenRenderbuffers"),
    entry<&__glewDeleteRenderbuffers>("glDeleteRenderbuffers"),
    entry<&__glewBindRenderbuffer>("glBindRenderbuffer"),
    entry<&__glewRenderbufferStorageMultisample>("glRenderbufferStorageMultisample"),
    entry<&__glewBlitFramebuffer>("glBlitFramebuffer"),
    entry<&__glewMultiDrawArrays>("glMultiDrawArrays"),
    entry<&__glewMultiDrawElements>("glMultiDrawElements"),
    entry<&__glewBlendFuncSeparate>("glBlendFuncSeparate"),
    entry<&__glewBlendEquation>("glBlendEquation"),
    entry<&__glewCheckFramebufferStatus>("glCheckFramebufferStatus"),
};

// Looks up name past this executable in the dynamic linker's order, which finds libGL's own
// function and not the wrapper of the same name below. The first argument only fixes F and is
// never called. A symbol libGL lacks ends the test process with a message.
template <typename F>
F next(F, const char* name)
{
    F real = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    if (!real) {
        std::fprintf(stderr, "GlCallCounter: libGL has no %s\n", name);
        std::abort();
    }
    return real;
}

} // namespace

// Becomes active before installing, so calls made through the hooks are recorded from the start.
// The GLEW pointers must already be loaded: install skips any slot that is still null.
GlCallCounter::GlCallCounter()
{
    sActive = this;
    for (const GlewEntry& e : kGlewEntries)
        e.install(e.name);
}

// Restores every GLEW slot, then clears the active pointer. The OpenGL 1.1 wrappers stay in place
// and from then on only forward.
GlCallCounter::~GlCallCounter()
{
    for (const GlewEntry& e : kGlewEntries)
        e.remove();
    sActive = nullptr;
}

GlCallCounter* GlCallCounter::active()
{
    return sActive;
}

// A query containing "(" matches whole records; otherwise it matches the name before "(" in full.
// With records "glUseProgram(3)" and "glUseProgram(0)", count("glUseProgram") is 2 and
// count("glUseProgram(0)") is 1. count("glUniform1") does not match "glUniform1f(...)", because
// compare takes the name up to "(" and needs it equal to the query, not just starting with it.
int GlCallCounter::count(const std::string& what) const
{
    const bool exact = what.find('(') != std::string::npos;
    int n = 0;
    for (const std::string& call : mCalls) {
        if (exact ? call == what : call.compare(0, call.find('('), what) == 0)
            ++n;
    }
    return n;
}

// Appends, so codes from several calls come out in the order they were queued.
void GlCallCounter::queueErrors(std::initializer_list<GLenum> codes)
{
    mErrors.insert(mErrors.end(), codes.begin(), codes.end());
}

// Pops the oldest queued code into code. On an empty queue it returns false and leaves code
// untouched, so the caller's GL_NO_ERROR stays.
bool GlCallCounter::takeQueuedError(GLenum& code)
{
    if (mErrors.empty())
        return false;
    code = mErrors.front();
    mErrors.erase(mErrors.begin());
    return true;
}

} // namespace QuarnTest

using QuarnTest::next;
using QuarnTest::note;

// OpenGL 1.1 exports that tests count: each records and forwards to libGL.

GLenum GLAPIENTRY glGetError(void)
{
    // Resolved once, on the first call, through a function-local static. This also happens when no
    // counter exists, for example while the test context drains errors.
    static const auto real = next(&glGetError, "glGetError");
    // Recorded before the queue is checked, so a call answered from the queue still counts.
    note("glGetError");
    GLenum code = GL_NO_ERROR;
    // Queued codes come first: after queueErrors({GL_INVALID_ENUM, GL_OUT_OF_MEMORY}), the next
    // two calls return those and the third reaches libGL. Meanwhile the driver is not asked, so
    // its own error flags stay set.
    if (QuarnTest::GlCallCounter::active() && QuarnTest::GlCallCounter::active()->takeQueuedError(code))
        return code;
    return real();
}

// Each export below follows the same pattern: resolve libGL's function once, record the call, then
// forward the arguments unchanged.
void GLAPIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static const auto real = next(&glDrawArrays, "glDrawArrays");
    note("glDrawArrays", mode, first, count);
    real(mode, first, count);
}

void GLAPIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    static const auto real = next(&glDrawElements, "glDrawElements");
    // indices is recorded as "p" even when it holds a byte offset into the bound element buffer,
    // so records cannot tell offsets apart.
    note("glDrawElements", mode, count, type, indices);
    real(mode, count, type, indices);
}

void GLAPIENTRY glEnable(GLenum cap)
{
    static const auto real = next(&glEnable, "glEnable");
    note("glEnable", cap);
    real(cap);
}

void GLAPIENTRY glDisable(GLenum cap)
{
    static const auto real = next(&glDisable, "glDisable");
    note("glDisable", cap);
    real(cap);
}

void GLAPIENTRY glBlendFunc(GLenum source, GLenum destination)
{
    static const auto real = next(&glBlendFunc, "glBlendFunc");
    note("glBlendFunc", source, destination);
    real(source, destination);
}

void GLAPIENTRY glBindTexture(GLenum target, GLuint texture)
{
    static const auto real = next(&glBindTexture, "glBindTexture");
    note("glBindTexture", target, texture);
    real(target, texture);
}

void GLAPIENTRY glGenTextures(GLsizei n, GLuint* textures)
{
    static const auto real = next(&glGenTextures, "glGenTextures");
    // The output array shows as "p"; the generated names are not recorded.
    note("glGenTextures", n, textures);
    real(n, textures);
}

void GLAPIENTRY glDeleteTextures(GLsizei n, const GLuint* textures)
{
    static const auto real = next(&glDeleteTextures, "glDeleteTextures");
    note("glDeleteTextures", n, textures);
    real(n, textures);
}

void GLAPIENTRY glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels)
{
    static const auto real = next(&glTexImage2D, "glTexImage2D");
    note("glTexImage2D", target, level, internalFormat, width, height, border, format, type, pixels);
    real(target, level, internalFormat, width, height, border, format, type, pixels);
}

void GLAPIENTRY glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                                GLenum format, GLenum type, const void* pixels)
{
    static const auto real = next(&glTexSubImage2D, "glTexSubImage2D");
    note("glTexSubImage2D", target, level, x, y, width, height, format, type, pixels);
    real(target, level, x, y, width, height, format, type, pixels);
}

void GLAPIENTRY glTexParameteri(GLenum target, GLenum name, GLint value)
{
    static const auto real = next(&glTexParameteri, "glTexParameteri");
    note("glTexParameteri", target, name, value);
    real(target, name, value);
}

void GLAPIENTRY glStencilFunc(GLenum func, GLint ref, GLuint mask)
{
    static const auto real = next(&glStencilFunc, "glStencilFunc");
    note("glStencilFunc", func, ref, mask);
    real(func, ref, mask);
}

void GLAPIENTRY glStencilOp(GLenum fail, GLenum zfail, GLenum zpass)
{
    static const auto real = next(&glStencilOp, "glStencilOp");
    note("glStencilOp", fail, zfail, zpass);
    real(fail, zfail, zpass);
}

void GLAPIENTRY glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a)
{
    static const auto real = next(&glColorMask, "glColorMask");
    // GLboolean goes through long long, so the flags print as 0 or 1 and not as characters.
    note("glColorMask", r, g, b, a);
    real(r, g, b, a);
}

void GLAPIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    static const auto real = next(&glViewport, "glViewport");
    note("glViewport", x, y, width, height);
    real(x, y, width, height);
}

void GLAPIENTRY glClear(GLbitfield mask)
{
    static const auto real = next(&glClear, "glClear");
    note("glClear", mask);
    real(mask);
}

void GLAPIENTRY glPolygonMode(GLenum face, GLenum mode)
{
    static const auto real = next(&glPolygonMode, "glPolygonMode");
    note("glPolygonMode", face, mode);
    real(face, mode);
}

void GLAPIENTRY glGetIntegerv(GLenum name, GLint* data)
{
    static const auto real = next(&glGetIntegerv, "glGetIntegerv");
    note("glGetIntegerv", name, data);
    real(name, data);
}

void GLAPIENTRY glLineWidth(GLfloat width)
{
    static const auto real = next(&glLineWidth, "glLineWidth");
    // The width is printed with %g, for example "glLineWidth(1.5)".
    note("glLineWidth", width);
    real(width);
}

void GLAPIENTRY glPointSize(GLfloat size)
{
    static const auto real = next(&glPointSize, "glPointSize");
    note("glPointSize", size);
    real(size);
}

void GLAPIENTRY glPixelStorei(GLenum name, GLint value)
{
    static const auto real = next(&glPixelStorei, "glPixelStorei");
    note("glPixelStorei", name, value);
    real(name, value);
}

void GLAPIENTRY glTexParameteriv(GLenum target, GLenum name, const GLint* values)
{
    static const auto real = next(&glTexParameteriv, "glTexParameteriv");
    note("glTexParameteriv", target, name, values);
    real(target, name, values);
}

void GLAPIENTRY glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    static const auto real = next(&glClearColor, "glClearColor");
    // Each channel is printed with %g: glClearColor(0, 0.5f, 1, 1) records "glClearColor(0, 0.5,
    // 1, 1)".
    note("glClearColor", r, g, b, a);
    real(r, g, b, a);
}

void GLAPIENTRY glGetTexLevelParameteriv(GLenum target, GLint level, GLenum name, GLint* value)
{
    static const auto real = next(&glGetTexLevelParameteriv, "glGetTexLevelParameteriv");
    note("glGetTexLevelParameteriv", target, level, name, value);
    real(target, level, name, value);
}
