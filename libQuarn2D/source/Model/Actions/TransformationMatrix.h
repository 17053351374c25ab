// SPDX-License-Identifier: GPL-3.0-or-later
// The matrix of an object's static transformations.
#pragma once

#include "Foundation/PtrList.h"
#include "Transformation.h"

#include <glm/mat4x4.hpp>

namespace Quarn2D {

// The transformations combined in list order, each multiplied on the right:
// a rotation by minus its value in degrees (clockwise with y upwards) about
// axis 0, 1 or 2, a scaling by its value along that axis. Other types and
// axes, and empty handles, are passed over. The model and the renderer both
// place objects by it, so a box and its drawing cannot drift apart.
glm::mat4 transformationMatrix(const PtrList<Transformation>& transformations);

} // namespace Quarn2D
