// SPDX-License-Identifier: GPL-3.0-or-later
// The edits of the kinds that keep no scale in their matrix.
#pragma once

#include "Object.h"

#include <glm/vec3.hpp>

namespace Quarn2D {

// Rectangle, Ellipse and Text fold the matrix's scale into their own record
// in resetMatrix(); the Polygon does so for a move or resize gesture. Each
// override forwards here so that the order of base edit, fold and rebuild
// stays one rule for all of them. Kind needs resetMatrix() and calcVertexList().
namespace ScaleBaking {

template <class Kind>
void resize(Kind& kind, double width, double height)
{
    kind.Object::resize(width, height);
    kind.resetMatrix();
}

template <class Kind>
void rotate(Kind& kind, double cx, double cy, double angle)
{
    kind.Object::rotate(cx, cy, angle);
    kind.resetMatrix();
}

// While dragging the scaling lives in the matrix; at release (step 2) it
// moves into the record.
template <class Kind>
void editMoveResize(Kind& kind, int step, int handle, glm::vec3* handles, double x, double y,
                    bool fromCenter, bool keepAspect)
{
    kind.Object::editMoveResize(step, handle, handles, x, y, fromCenter, keepAspect);
    if (step == 2)
        kind.resetMatrix();
    else
        kind.calcVertexList();
}

template <class Kind>
void editRotateShear(Kind& kind, int step, int handle, glm::vec3* handles, double x, double y,
                     bool fromCenter, bool keepAspect)
{
    kind.Object::editRotateShear(step, handle, handles, x, y, fromCenter, keepAspect);
    if (step == 2)
        kind.resetMatrix();
}

} // namespace ScaleBaking
} // namespace Quarn2D
