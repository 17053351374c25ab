// SPDX-License-Identifier: GPL-3.0-or-later
// The box around a list of objects.
#pragma once

#include "Foundation/PtrList.h"
#include "Object.h"

namespace Quarn2D {

// The union of the objects' boxes (xMin() to yMax()), of the selected ones
// alone when selectedOnly is set. False, with all four 0, when no object
// counts.
bool unionBox(const PtrList<Object>& objects, bool selectedOnly, double& xmin, double& xmax,
              double& ymin, double& ymax);

} // namespace Quarn2D
