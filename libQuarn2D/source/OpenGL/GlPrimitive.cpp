// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlPrimitive.h"

#include "GlBatchCounts.h"
#include "GlBatchState.h"
#include "GlApi.h"
#include "GlHandler.h"
#include "MatrixStack.h"
#include "GlStateCache.h"

namespace Quarn2D {
namespace OpenGL {

// Attribute 0 takes three-component positions, 2 two-component texture coordinates and 5 a single
// stipple position, in the order setData uploads its arrays; true makes the buffers indexed, so
// the element array goes up with them.
GlPrimitive::GlPrimitive() : mBuffers({{0, 3}, {2, 2}, {5, 1}}, true)
{
}

GlPrimitive::~GlPrimitive()
{
    clear();
}

void GlPrimitive::init()
{
    // Without usable GL nothing is created and mInitialised stays false, so the next render tries
    // again.
    if (!GlHandler::instance().usable())
        return;
    mBuffers.create();
    mInitialised = true;
}

void GlPrimitive::setData()
{
    // Before init there are no buffers; mDirty then stays set and the first render uploads
    // everything.
    if (!mInitialised)
        return;
    mBuffers.upload({GlVertexBuffers::data(mPositions), GlVertexBuffers::data(mTextureCoordinates),
                     GlVertexBuffers::data(mStipplePositions)},
                    &mIndices.indices());
    mDirty = false;
}

void GlPrimitive::clear()
{
    mBuffers.clear();
    // The vertex arrays stay, and the next render creates the GL objects anew.
    mInitialised = false;
}

void GlPrimitive::clearVertex()
{
    mPositions.clear();
    mTextureCoordinates.clear();
    mStipplePositions.clear();
    mIndices.clear();
    mObjects.clear();
    mDirty = true;
}

void GlPrimitive::setFillPattern(const FillPattern& pattern)
{
    mFillPattern.assign(pattern);
}

void GlPrimitive::addVertices(int id, const std::vector<glmx::vertex3>& vertices)
{
    for (const glmx::vertex3& v : vertices) {
        mPositions.emplace_back(v.vertex.x, v.vertex.y, 0.0f);
        mTextureCoordinates.push_back(v.uv);
        mStipplePositions.push_back(v.position);
    }
    const uint32_t n = uint32_t(vertices.size());
    // The n new vertices' indices go in as one sub-primitive followed by the restart index; offset
    // is where they start in the element array.
    const uint32_t offset = mIndices.append(n, true);
    mDirty = true;
    // The id's first range fixes where its span begins, so all of an id's vertices must be added
    // before the next id's for render's single draw to cover only them; without a record from file
    // nothing is filed, though the vertices stay.
    if (ObjectInfo* info = mObjects.file(id, "GlPrimitive::addVertices"))
        info->append({offset, countWithRestart(n)});
}

const GlPrimitive::ObjectInfo* GlPrimitive::objectInfo(int id) const
{
    return mObjects.find(id);
}

void GlPrimitive::render(int id)
{
    const ObjectInfo* found = mObjects.touch(id);
    // An unknown id, or one with no indices, draws nothing and makes no GL call.
    if (!found || found->total == 0)
        return;
    const ObjectInfo& info = *found;
    GlHandler& handler = GlHandler::instance();
    if (!handler.usable())
        return;
    // Context-dependent work waits until here: the GL objects are made first, then the arrays are
    // uploaded if anything changed since the last upload.
    if (!mInitialised)
        init();
    if (mDirty)
        setData();

    GlStateCache& state = GlStateCache::instance();
    state.useProgram(StandardShaderId::Primitive);
    handler.activateViewPort();
    handler.setIntVar(GlUniform::LineStipple, 0);
    handler.setIntVar(GlUniform::TextureUse, static_cast<int>(mTexture));
    handler.setFloatVar(GlUniform::Color1, mColor1.r, mColor1.g, mColor1.b, mColor1.a);
    handler.setFloatVar(GlUniform::Color2, mColor2.r, mColor2.g, mColor2.b, mColor2.a);
    handler.setIntVar(GlUniform::Gradient, static_cast<int>(mGradientType));
    if (mTexture != 0) {
        handler.setFloatVar(GlUniform::TextureOffset, mTextureOffset.x, mTextureOffset.y);
        handler.setFloatVar(GlUniform::TextureScale, mTextureScale.x, mTextureScale.y);
    }
    handler.setFloatVar(GlUniform::Zoom, 1.0f);
    sendFillPattern(mFillPattern);

    state.primitiveRestart();
    mBuffers.bind();
    // Within a frame a texture-less draw finds 0 bound, as GlPolygons leaves it.
    if (mTexture != 0 || state.skipping())
        state.bindTexture(0, mTexture);
    setFilledBlendState();
    MatrixUse();

    GlHandler::clearError();
    // One call draws the id's whole span, total indices from first, with the restart indices
    // splitting it into its sub-primitives.
    glDrawElements(mType, GLsizei(info.total), GL_UNSIGNED_INT, indexByteOffset(info.first));
    // Outside a frame every draw undoes its texture binding and primitive restart; inside one, the
    // cache keeps them for the next draw.
    if (!state.skipping()) {
        if (mTexture != 0)
            glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_PRIMITIVE_RESTART);
    }
    QUARN_GL_CHECK("GlPrimitive");
}

void GlPrimitive::render()
{
    mObjects.forEachId([this](int id) { render(id); });
}

} // namespace OpenGL
} // namespace Quarn2D
