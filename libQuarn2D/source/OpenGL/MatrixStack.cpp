// SPDX-License-Identifier: GPL-3.0-or-later
#include "MatrixStack.h"

#include "GlApi.h"
#include "GlHandler.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace Quarn2D {
namespace OpenGL {

namespace {

// This is the fixed depth; push and pop clamp to it instead of growing.
constexpr unsigned kDepth = 32;

// Zero-filled on purpose: nothing is visible until a caller sets a projection.
std::array<glm::mat4, kDepth> sStack = [] {
    std::array<glm::mat4, kDepth> stack;
    stack.fill(glm::mat4(0.0f));
    return stack;
}();
// sTop is the index of the current top; every operation reads or writes sStack[sTop].
unsigned sTop = 0;

} // namespace

void MatrixSet(const glm::mat4& m)
{
    // Only the top is replaced; the entries beneath it keep their values.
    sStack[sTop] = m;
}

glm::mat4 MatrixGet()
{
    return sStack[sTop];
}

void MatrixLoadIdent()
{
    sStack[sTop] = glm::mat4(1.0f);
}

void MatrixPush()
{
    if (sTop + 1 >= kDepth)
        return;
    // The new top starts as a copy of the old one, so later transforms build on it and a pop
    // restores the old one.
    sStack[sTop + 1] = sStack[sTop];
    ++sTop;
}

void MatrixPop()
{
    if (sTop > 0)
        --sTop;
}

void MatrixTranslate(double x, double y, double z)
{
    // glm::translate multiplies on the right, so the translation applies before the transforms
    // already on the top.
    sStack[sTop] = glm::translate(sStack[sTop], glm::vec3(float(x), float(y), float(z)));
}

void MatrixScale(double x, double y, double z)
{
    sStack[sTop] = glm::scale(sStack[sTop], glm::vec3(float(x), float(y), float(z)));
}

void MatrixRotate(double angle, double x, double y, double z)
{
    // Normalised in double so that a tiny axis does not underflow to NaN.
    const double length = std::sqrt(x * x + y * y + z * z);
    // An axis of zero, NaN or infinite length leaves the top unchanged.
    if (!(length > 0.0) || !std::isfinite(length))
        return;
    // For example, the axis (0, 0, 2) becomes (0, 0, 1).
    const glm::vec3 axis(float(x / length), float(y / length), float(z / length));
    // 0.017453292 is pi/180, which turns degrees into radians: 90 becomes about 1.5708.
    sStack[sTop] = glm::rotate(sStack[sTop], float(angle) * 0.017453292f, axis);
}

void MatrixMult(const glm::mat4& m)
{
    // The top multiplies on the right, like the other transforms.
    sStack[sTop] = sStack[sTop] * m;
}

void MatrixActivate()
{
    // The true argument marks the upload as forced, unlike MatrixUse.
    GlHandler::instance().setMatrix(sStack[sTop], true);
}

void MatrixUse()
{
    GlHandler::instance().setMatrix(sStack[sTop]);
}

} // namespace OpenGL
} // namespace Quarn2D
