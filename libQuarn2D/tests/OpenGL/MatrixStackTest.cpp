// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenGL/MatrixStack.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

using namespace Quarn2D::OpenGL;

namespace {

// Read before any test runs: the stack as the library was loaded.
const glm::mat4 kTopAtLoad = MatrixGet();

// Maps a point through the current top of the stack, so each case checks the composed transform by
// where it sends one point rather than by comparing matrices entry by entry.
glm::vec4 apply(const glm::vec4& p)
{
    return MatrixGet() * p;
}

// Compares component by component within 1e-5, because a rotation by 90 degrees leaves float
// rounding near zero instead of an exact 0.
void expectNear(const glm::vec4& got, const glm::vec4& want)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5) << "component " << i;
}

} // namespace

// Before any call the top is all zeros, not the identity, so every point it maps becomes (0, 0, 0,
// 0).
TEST(MatrixStackTest, TopStartsAsZeroMatrix)
{
    EXPECT_EQ(kTopAtLoad, glm::mat4(0.0f));
}

TEST(MatrixStackTest, TransformsMultiplyOnTheRight)
{
    struct Case
    {
        const char* name;
        void (*transform)();
        glm::vec4 point;
        glm::vec4 expected;
    };
    // Each call multiplies on the right, so the last transform named acts on the point first:
    // translate then rotate turns (1, 0, 0) into (0, 1, 0) and then shifts it to (10, 1, 0), while
    // rotate then translate shifts it to (11, 0, 0) and turns that into (0, 11, 0). A zero-length
    // or NaN axis leaves the top as it was.
    const Case cases[] = {
        {"translate then rotate about z", [] { MatrixTranslate(10, 0, 0); MatrixRotate(90, 0, 0, 1); },
         {1, 0, 0, 1}, {10, 1, 0, 1}},
        {"rotate then translate", [] { MatrixRotate(90, 0, 0, 1); MatrixTranslate(10, 0, 0); },
         {1, 0, 0, 1}, {0, 11, 0, 1}},
        {"axis is normalised", [] { MatrixRotate(90, 0, 0, 7); }, {1, 0, 0, 1}, {0, 1, 0, 1}},
        {"negative angle turns clockwise", [] { MatrixRotate(-90, 0, 0, 1); }, {1, 0, 0, 1}, {0, -1, 0, 1}},
        {"scale then translate", [] { MatrixScale(2, 3, 1); MatrixTranslate(1, 1, 0); }, {1, 1, 0, 1},
         {4, 6, 0, 1}},
        {"mult", [] { MatrixMult(glm::translate(glm::mat4(1.0f), glm::vec3(0, 5, 0))); }, {1, 0, 0, 1},
         {1, 5, 0, 1}},
        {"zero-length axis changes nothing", [] { MatrixTranslate(3, 0, 0); MatrixRotate(45, 0, 0, 0); },
         {1, 0, 0, 1}, {4, 0, 0, 1}},
        {"NaN axis changes nothing", [] { MatrixRotate(45, std::nan(""), 0, 1); }, {1, 0, 0, 1}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the identity, since the stack is shared and would otherwise carry
        // the previous case's transform.
        MatrixLoadIdent();
        c.transform();
        expectNear(apply(c.point), c.expected);
    }
}

TEST(MatrixStackTest, PushCopiesTopAndPopRestoresIt)
{
    MatrixLoadIdent();
    MatrixTranslate(5, 0, 0);
    MatrixPush();
    expectNear(apply({0, 0, 0, 1}), {5, 0, 0, 1});
    MatrixScale(2, 2, 2);
    // Pop drops the scaled copy and restores the translated entry under it, so (1, 0, 0) lands at
    // (6, 0, 0) rather than (7, 0, 0).
    MatrixPop();
    expectNear(apply({1, 0, 0, 1}), {6, 0, 0, 1});
}

TEST(MatrixStackTest, HoldsThirtyTwoEntriesAndIgnoresPushBeyond)
{
    // Forty pops reach the bottom entry whatever depth earlier tests left behind.
    for (int i = 0; i < 40; ++i)
        MatrixPop();
    MatrixLoadIdent();
    // Entry k carries a translation by k; pushes past the top entry (31) are
    // ignored, so the later sets all land on entry 31.
    for (int k = 1; k <= 40; ++k) {
        MatrixPush();
        MatrixSet(glm::translate(glm::mat4(1.0f), glm::vec3(float(k), 0, 0)));
    }
    expectNear(apply({0, 0, 0, 1}), {40, 0, 0, 1});
    // One pop steps down from entry 31 to entry 30, which still holds its translation by 30;
    // thirty more reach entry 0, the identity loaded above.
    MatrixPop();
    expectNear(apply({0, 0, 0, 1}), {30, 0, 0, 1});
    for (int i = 0; i < 30; ++i)
        MatrixPop();
    expectNear(apply({0, 0, 0, 1}), {0, 0, 0, 1});
}

TEST(MatrixStackTest, PopAtBottomKeepsTop)
{
    // Several pops guarantee the bottom whatever ran before.
    for (int i = 0; i < 40; ++i)
        MatrixPop();
    const glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(3, 3, 3));
    MatrixSet(m);
    // A pop at the bottom leaves m in place, and a push, identity load and pop also bring m back.
    MatrixPop();
    EXPECT_EQ(MatrixGet(), m);
    MatrixPush();
    MatrixLoadIdent();
    MatrixPop();
    EXPECT_EQ(MatrixGet(), m);
}
