// SPDX-License-Identifier: GPL-3.0-or-later
// Group masks of the render engine: the mask texture and its shapes.
#include "RenderEngine.h"

#include "OpenGL/MatrixStack.h"

namespace Quarn2D {

using namespace OpenGL;

namespace {

// Window sizes arrive as doubles; what is no size becomes 0.
unsigned windowSide(double size)
{
    if (!(size > 0.0))
        return 0;
    return size < 4294967295.0 ? static_cast<unsigned>(size) : 4294967295u;
}

} // namespace

bool RenderEngine::checkGroupMask(SmartPtr<Object> group)
{
    for (const SmartPtr<Object>& child : group->objects()) {
        if (child->isMask())
            return true;
    }
    return false;
}

void RenderEngine::drawMasks(PtrList<Object>& children)
{
    for (SmartPtr<Object>& child : children) {
        if (!child->isMask())
            continue;
        // Visibility and static transformations do not apply: a hidden mask
        // still clips.
        MatrixPush();
        MatrixTranslate(child->x(), child->y(), 0.0);
        MatrixMult(child->matrix());
        InheritedData scratch;
        glm::mat4 matrix(1.0f);
        calcAction(child, scratch, matrix);
        mMask.render(child->renderId());
        MatrixPop();
    }
}

void RenderEngine::resetMask()
{
    mMask.setViewPort(windowSide(mWindowWidth), windowSide(mWindowHeight), mPixelRatio);
    mMask.clearVertex();
    mMask.clearTexture();
}

void RenderEngine::clearMaskShapes()
{
    mMask.clearVertex();
}

void RenderEngine::addMaskShape(int renderId, const std::vector<glmx::vertex3>& outline)
{
    mMask.addOutline(renderId, outline);
}

void RenderEngine::clearMaskTexture()
{
    // Made here rather than by the first mask shape: a masked group whose
    // masks have no shape must find zeros on unit 1, not a texture that some
    // other surface left bound there.
    if (!mMask.initialised())
        mMask.init();
    mMask.clearTexture();
}

unsigned RenderEngine::maskTexture() const
{
    return mMask.texture();
}

} // namespace Quarn2D
