// SPDX-License-Identifier: GPL-3.0-or-later
#include "Circle.h"

#include "GlApi.h"
#include "GlBatchState.h"
#include "GlHandler.h"
#include "MatrixStack.h"
#include "GlStateCache.h"

#include <cmath>
#include <cstdint>

namespace Quarn2D {
namespace OpenGL {

void Circle::setCircle(double radius, int count)
{
    // The rim steps by 2π / count: no count, no circle.
    if (count < 1)
        return;
    // Example: count 4 gives a step of π/2, and the loop's count + 1 points fall at 0, π/2, π,
    // 3π/2 and 2π. The last point repeats the first, so the fan closes.
    const double step = 2.0 * M_PI / count;
    // The centre has to be the fan's first vertex, so the list should be empty first; setCircle
    // appends and does not replace.
    mVertices.emplace_back(0.0f, 0.0f, 0.0f);
    for (int i = 0; i <= count; ++i)
        mVertices.emplace_back(float(radius * std::sin(i * step)), float(radius * std::cos(i * step)), 0.0f);
    // Marks the list for upload at the next render.
    mChanged = true;
}

void Circle::clearVertex()
{
    mVertices.clear();
    mChanged = true;
}

void Circle::patternRows(const unsigned char* stipple, int rows[32])
{
    // Row r reads bytes 4r to 4r+3. Example: a first byte of 0x80 sets only bit 0 of rows[r].
    for (int r = 0; r < 32; ++r) {
        uint32_t bits = 0;
        // glPolygonStipple takes the most significant bit of each byte first.
        for (int c = 0; c < 32; ++c) {
            // A null pattern yields all-zero rows.
            if (stipple && (stipple[4 * r + c / 8] >> (7 - c % 8)) & 1)
                bits |= uint32_t(1) << c;
        }
        // Column 31 sets the sign bit, so a row can come out negative.
        rows[r] = static_cast<int>(bits);
    }
}

void Circle::init()
{
    GlStateCache::Foreign foreign;
    GlHandler::clearError();
    glGenVertexArrays(1, &mVertexArray);
    QUARN_GL_CHECK("glGenVertexArrays");
    glBindVertexArray(mVertexArray);
    QUARN_GL_CHECK("glBindVertexArray");
    glGenBuffers(1, &mBuffer);
    QUARN_GL_CHECK("glGenBuffers");
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    QUARN_GL_CHECK("glBindBuffer");
    // The current vertices are uploaded here, which is why mChanged is cleared at the end.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertices.size() * sizeof(glm::vec3)), mVertices.data(), GL_STATIC_DRAW);
    QUARN_GL_CHECK("glBufferData");
    // Attribute 0 is tied to the buffer while the vertex array is bound, so the array records it
    // and render only has to bind the array.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    QUARN_GL_CHECK("glVertexAttribPointer");
    glEnableVertexAttribArray(0);
    QUARN_GL_CHECK("glEnableVertexAttribArray");
    mInitialised = true;
    mChanged = false;
}

void Circle::setData()
{
    GlStateCache::Foreign foreign;
    GlHandler::clearError();
    // The same buffer is reused: glBufferData reallocates it to the new size, so a changed vertex
    // count needs no new attribute setup.
    glBindVertexArray(mVertexArray);
    QUARN_GL_CHECK("glBindVertexArray");
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    QUARN_GL_CHECK("glBindBuffer");
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertices.size() * sizeof(glm::vec3)), mVertices.data(), GL_STATIC_DRAW);
    QUARN_GL_CHECK("glBufferData");
    mChanged = false;
}

void Circle::render()
{
    GlStateCache::Foreign foreign;
    // An empty list or a lone centre draws nothing. The GL objects are made lazily, on the first
    // render with a usable handler.
    if (mVertices.size() <= 1)
        return;
    GlHandler& handler = GlHandler::instance();
    if (!handler.usable())
        return;
    if (!mInitialised)
        init();
    if (mChanged)
        setData();

    // Program 13 keeps what its last user set: every switch that could hide or
    // recolour the circle is set here. A core context has no polygon stipple,
    // so the pattern goes through the program's fill pattern, one cell per pixel.
    handler.activateShader(StandardShaderId::PrimitiveSingleColor);
    handler.setFloatVar(GlUniform::Color1, mColor.r, mColor.g, mColor.b, mColor.a);
    handler.setIntVar(GlUniform::Gradient, 0);
    handler.setFloatVar(GlUniform::BaseColor, 1.0f, 1.0f, 1.0f, 1.0f);
    handler.setIntVar(GlUniform::FillUse, 0);
    handler.setIntVar(GlUniform::TextureUse, 0);
    handler.setIntVar(GlUniform::LineStipple, 0);
    handler.setIntVar(GlUniform::MaskLevel, 0);
    handler.setFloatVar(GlUniform::Zoom, 1.0f);
    if (mStipple) {
        int rows[32];
        patternRows(mStipple, rows);
        handler.setIntVar(GlUniform::StippleUse, 1);
        handler.setStipplePattern(rows);
    } else {
        handler.setIntVar(GlUniform::StippleUse, 0);
    }

    GlHandler::clearError();
    glBindVertexArray(mVertexArray);
    setBlendState();
    MatrixActivate();
    // The count covers the centre and every rim point.
    glDrawArrays(GL_TRIANGLE_FAN, 0, GLsizei(mVertices.size()));
    glBindVertexArray(0);
    QUARN_GL_CHECK("glDrawArrays");
}

void Circle::clear()
{
    GlStateCache::Foreign foreign;
    // Zero ids mean nothing was generated, so a circle that was never rendered deletes nothing.
    if (mVertexArray != 0)
        glDeleteVertexArrays(1, &mVertexArray);
    if (mBuffer != 0)
        glDeleteBuffers(1, &mBuffer);
    mVertexArray = 0;
    mBuffer = 0;
    mInitialised = false;
    mChanged = true;
}

} // namespace OpenGL
} // namespace Quarn2D
