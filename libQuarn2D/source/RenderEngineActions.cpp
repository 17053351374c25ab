// SPDX-License-Identifier: GPL-3.0-or-later
// Action evaluation of the render engine: visibility, per-draw actions,
// property-changing actions, text formatting and static transformations.
#include "RenderEngine.h"

#include "View.h"

namespace Quarn2D {

// TODO(actions): the data-driven actions are evaluated here once the action
// evaluation lands; until then only the editor's hide switch counts.

bool RenderEngine::calcActionVisible(SmartPtr<Object> object)
{
    if (!running())
        return object->visibleEnabled();
    return true;
}

void RenderEngine::calcAction(SmartPtr<Object> /*object*/, InheritedData& /*inherited*/, glm::mat4& /*renderMatrix*/)
{
}

void RenderEngine::calcActionGeometry(PtrList<Object>& /*list*/, InheritedData& /*inherited*/)
{
}

std::string RenderEngine::buildTextFormat(std::string /*format*/, SmartPtr<Action> /*action*/)
{
    return std::string();
}

void RenderEngine::calcTransformation(SmartPtr<Object> /*object*/)
{
}

} // namespace Quarn2D
