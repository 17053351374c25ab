// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the GL calls that code under test makes, for tests that check how
// many uploads, draws or error queries something costs.
//
//   GlHandler::instance();            // glewInit first: it reloads the pointers
//   QuarnTest::GlCallCounter calls;   // counting runs while this lives
//   ... code under test ...
//   EXPECT_EQ(calls.count("glUniform1f"), 1);
//   EXPECT_EQ(calls.count("glUseProgram(0)"), 1);
//
// How the calls are caught:
// - Entry points above OpenGL 1.1 are GLEW function pointers (__glewUniform1f
//   ...). The counter swaps them for counting wrappers and puts the driver's
//   back when it ends.
// - OpenGL 1.1 entry points (glDrawArrays, glDrawElements, glGetError,
//   glEnable, ...) are plain exports of libGL. GlCallCounter.cpp defines
//   functions of the same names in every GL test executable; the executable
//   comes first in the dynamic linker's lookup order, so the library's calls
//   reach them, and they record the call and forward to libGL's own
//   (dlsym(RTLD_NEXT)). Without a live counter they only forward.
// The counted names are the two tables in GlCallCounter.cpp; add a line there
// when a test needs another entry point. One counter at a time.
#pragma once

#include <GL/glew.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace QuarnTest {

class GlCallCounter
{
public:
    GlCallCounter();
    ~GlCallCounter();
    GlCallCounter(const GlCallCounter&) = delete;
    GlCallCounter& operator=(const GlCallCounter&) = delete;

    // Calls of an entry point ("glUniform1f"), or of one exact call as
    // calls() writes it ("glUseProgram(0)").
    int count(const std::string& what) const;
    // Every counted call in order, as "name(arg, arg)"; floats in %g,
    // pointers as "p".
    const std::vector<std::string>& calls() const { return mCalls; }
    void reset() { mCalls.clear(); }

    // The next glGetError calls return these codes before the driver's own,
    // as a driver that keeps several errors at once would.
    void queueErrors(std::initializer_list<GLenum> codes);

    // Used by the wrappers.
    static GlCallCounter* active();
    void record(std::string call) { mCalls.push_back(std::move(call)); }
    bool takeQueuedError(GLenum& code);

private:
    std::vector<std::string> mCalls;
    std::vector<GLenum> mErrors;
};

} // namespace QuarnTest
