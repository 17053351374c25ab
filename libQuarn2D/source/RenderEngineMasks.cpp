// SPDX-License-Identifier: GPL-3.0-or-later
// Group masks of the render engine: the mask texture and its shapes.
#include "RenderEngine.h"

namespace Quarn2D {

// TODO(masks): the mask texture batch is filled and drawn here once group
// masks land; until then no group is masked and mask shapes only show as
// their dashed outlines in edit mode.

bool RenderEngine::checkGroupMask(SmartPtr<Object> /*group*/)
{
    return false;
}

void RenderEngine::drawMasks(PtrList<Object>& /*children*/) {}

void RenderEngine::resetMask() {}

void RenderEngine::clearMaskShapes() {}

void RenderEngine::addMaskShape(int /*renderId*/, const std::vector<glmx::vertex3>& /*outline*/) {}

void RenderEngine::clearMaskTexture() {}

unsigned RenderEngine::maskTexture() const
{
    return 0;
}

} // namespace Quarn2D
