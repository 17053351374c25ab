// SPDX-License-Identifier: GPL-3.0-or-later
// A filled circle drawn at once, for library users; the renderer does not use it.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Quarn2D {
namespace OpenGL {

// A triangle fan around the origin in one colour with an optional 32 × 32
// pattern. Owns GL objects: not copyable; render and clear need the context
// current. Use: clearVertex(), setCircle(...), render().
class Circle
{
public:
    Circle() = default;
    Circle(const Circle&) = delete;
    Circle& operator=(const Circle&) = delete;

    // Appends the centre and count + 1 rim points, clockwise from the top;
    // a count below 1 appends nothing.
    void setCircle(double radius, int count);
    void clearVertex();
    void setColor(const glm::vec4& color) { mColor = color; }
    // 128 bytes, 32 rows of 32 bits in glPolygonStipple's layout, not owned;
    // null switches the pattern off.
    void setPattern(const unsigned char* stipple) { mStipple = stipple; }
    void render();
    void init();
    void setData();
    // Deletes the GL objects; the next render makes them again.
    void clear();

    const std::vector<glm::vec3>& vertices() const { return mVertices; }
    // The pattern as the rows of the fill-pattern uniform: row 0 at the
    // bottom, bit n of a row is column n from the left.
    static void patternRows(const unsigned char* stipple, int rows[32]);

private:
    unsigned mVertexArray = 0;
    unsigned mBuffer = 0;
    glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<glm::vec3> mVertices;
    bool mInitialised = false;
    bool mChanged = false;
    const unsigned char* mStipple = nullptr;
};

} // namespace OpenGL
} // namespace Quarn2D
