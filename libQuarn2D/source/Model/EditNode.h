// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <glm/vec4.hpp>

namespace Quarn2D {

// One node handle that the editor shows on an object; built by the object kinds.
struct EditNode
{
    // Counted from 1; pickNode returns it.
    int id = 0;
    bool selected = false;
    // Under the mouse, as the last pickNode found.
    bool hover = false;
    // 1 selects itself in selectNode, 2 is preferred by pickNode; others are plain handles.
    int type = 0;
    // Type of the polygon point the node belongs to; 0 for the other kinds.
    int pointType = 0;
    // Only visible nodes can be picked.
    bool visible = true;
    // A second point of the handle, used by the kind that builds it.
    glm::vec4 anchor{0.0f, 0.0f, 0.0f, 1.0f};
    // In the object's own frame (before its matrix and centre).
    glm::vec4 position{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace Quarn2D
