// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlTriangleFans.h"

#include "GlBatchCounts.h"
#include "GlApi.h"
#include "GlHandler.h"

namespace Quarn2D {
namespace OpenGL {

void GlTriangleFans::setColor(glm::vec4 color)
{
    // Setting either colour sets singleColor, and no method in this file clears it again.
    mCore.fill.color1 = color;
    mCore.singleColor = true;
}

void GlTriangleFans::setColor2(glm::vec4 color)
{
    mCore.fill.color2 = color;
    mCore.singleColor = true;
}

void GlTriangleFans::setFillPattern(const FillPattern& pattern)
{
    mCore.fill.fillPattern.assign(pattern);
}

void GlTriangleFans::setMask(unsigned maskTexture, unsigned maskLevel)
{
    mCore.fill.maskTexture = maskTexture;
    mCore.fill.maskLevel = maskLevel;
}

void GlTriangleFans::render(int id)
{
    // A null record means nothing is drawn for the id, and endDraw is skipped so it stays paired
    // with a successful beginDraw.
    const ObjectInfo* info = mCore.beginDraw(id);
    if (!info)
        return;
    for (const Object& fan : info->objects) {
        // Empty ranges get neither the fan nor the rim.
        if (fan.count == 0)
            continue;
        glDrawElements(GL_TRIANGLE_FAN, GLsizei(fan.count), GL_UNSIGNED_INT, indexByteOffset(fan.offset));
        // The rim is drawn right after its fan, with the same program and buffers still bound, so
        // its edge is stroked in the fan's colours on top of the fill.
        const GlIndexRange rim = fanRim(fan);
        glDrawElements(GL_LINE_STRIP, GLsizei(rim.count), GL_UNSIGNED_INT, indexByteOffset(rim.offset));
    }
    mCore.endDraw();
    QUARN_GL_CHECK("TriangleFans");
}

void GlTriangleFans::render()
{
    // Each id that mCore reports gets its own render(id) and its own beginDraw and endDraw pair.
    mCore.forEachId([this](int id) { render(id); });
}

} // namespace OpenGL
} // namespace Quarn2D
