// SPDX-License-Identifier: GPL-3.0-or-later
// Points with a colour and a size each, drawn all at once.
#pragma once

#include "GlVertexBuffers.h"
#include "Foundation/GlmxVertex3.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace Quarn2D {
namespace OpenGL {

// No render ids. Adds need no context; the first render creates the GL
// objects, and that context must be current when a batch that has drawn is
// destroyed.
class GlPoints
{
public:
    GlPoints();
    ~GlPoints();
    GlPoints(const GlPoints&) = delete;
    GlPoints& operator=(const GlPoints&) = delete;

    void init();
    void setData();
    void clear();
    void clearVertex();

    // Stored only: every point carries its own colour and size.
    void setColor(glm::vec4 color) { mColor = color; }
    void setSize(unsigned size) { mSize = size; }

    // The vertex's last float is its size in pixels.
    void addPoint(glmx::vertex3 vertex);

    void render();

    const std::vector<float>& sizes() const { return mSizes; }

private:
    glm::vec4 mColor{1.0f, 1.0f, 1.0f, 1.0f};
    unsigned mSize = 2;
    GlVertexBuffers mBuffers;
    std::vector<glm::vec3> mPositions;
    std::vector<glm::vec4> mColors;
    std::vector<float> mSizes;
    bool mInitialised = false;
    bool mDirty = false;
};

} // namespace OpenGL
} // namespace Quarn2D
