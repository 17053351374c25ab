// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlTriangle.h"

#include "GlBatchCounts.h"
#include "GlApi.h"
#include "GlHandler.h"

namespace Quarn2D {
namespace OpenGL {

// mType is the GL primitive mode that every glDrawElements call of this batch uses, so one class
// serves any indexed triangle mode.
GlTriangle::GlTriangle(unsigned type) : mType(type)
{
}

void GlTriangle::setColor(glm::vec4 color)
{
    // Setting either colour sets singleColor, and no method in this file clears it again.
    mCore.fill.color1 = color;
    mCore.singleColor = true;
}

void GlTriangle::setColor2(glm::vec4 color)
{
    mCore.fill.color2 = color;
    mCore.singleColor = true;
}

void GlTriangle::setFillPattern(const FillPattern& pattern)
{
    mCore.fill.fillPattern.assign(pattern);
}

void GlTriangle::setMask(unsigned maskTexture, unsigned maskLevel)
{
    mCore.fill.maskTexture = maskTexture;
    mCore.fill.maskLevel = maskLevel;
}

// A null record from beginDraw means the id is not drawn, and endDraw is then skipped, so the two
// calls always come in pairs.
void GlTriangle::render(int id)
{
    const ObjectInfo* info = mCore.beginDraw(id);
    if (!info)
        return;
    for (const Object& object : info->objects) {
        if (object.count != 0)
            glDrawElements(mType, GLsizei(object.count), GL_UNSIGNED_INT, indexByteOffset(object.offset));
    }
    mCore.endDraw();
    QUARN_GL_CHECK("TriangleFans");
}

void GlTriangle::render()
{
    // Each id that mCore reports gets its own render(id), so each one gets its own beginDraw and
    // endDraw pair.
    mCore.forEachId([this](int id) { render(id); });
}

} // namespace OpenGL
} // namespace Quarn2D
