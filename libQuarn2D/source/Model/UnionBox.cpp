// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnionBox.h"

namespace Quarn2D {

bool unionBox(const PtrList<Object>& objects, bool selectedOnly, double& xmin, double& xmax,
              double& ymin, double& ymax)
{
    xmin = xmax = ymin = ymax = 0.0;
    bool found = false;
    for (const SmartPtr<Object>& object : objects) {
        if (selectedOnly && !object->selected())
            continue;
        const double x0 = object->xMin();
        const double x1 = object->xMax();
        const double y0 = object->yMin();
        const double y1 = object->yMax();
        // The first counted object seeds the box instead of being compared with the zeros, which
        // would pull the box to the origin: one object from x 5 to 8 gives xmin 5, not 0.
        if (!found) {
            xmin = x0;
            xmax = x1;
            ymin = y0;
            ymax = y1;
            found = true;
            continue;
        }
        // Each later object can only widen the box, and its four edges are compared separately.
        if (x0 < xmin)
            xmin = x0;
        if (x1 > xmax)
            xmax = x1;
        if (y0 < ymin)
            ymin = y0;
        if (y1 > ymax)
            ymax = y1;
    }
    return found;
}

} // namespace Quarn2D
