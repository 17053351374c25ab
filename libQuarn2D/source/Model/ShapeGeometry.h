// SPDX-License-Identifier: GPL-3.0-or-later
// Pure box arithmetic shared by the Rectangle and the Ellipse.
#pragma once

#include "Foundation/GlmxVertex3.h"
#include "TEvent.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace Quarn2D {
namespace ShapeGeometry {

// Leaves the matrix's first two columns of unit length and gives their former
// lengths (1 for a column without length), for the kind to fold into its record.
void splitScale(glm::mat4& matrix, double& s0, double& s1);

// Box of the contour mapped by the matrix and then the transformation,
// without translation; an empty contour gives 0 x 0 at (0, 0).
void contourBox(const std::vector<glmx::vertex3>& contour, const glm::mat4& matrix,
                const glm::mat4& transformation, double& width, double& height, double& cx,
                double& cy);

// The box of a creation drag from the press point (x0, y0) to the event's
// point: shift grows it from the press point, control makes it square,
// otherwise the press point stays a corner. Gives the centre and size.
void dragBox(const TEvent& event, double x0, double y0, double& x, double& y, double& width,
             double& height);

// Where (x, y) lies in a box of the given size centred on (0, 0): fractions
// from its lower left corner (0 on an axis without extent) and the angle
// clockwise from +y in [0, 360).
void boxFractions(double width, double height, double x, double y, double& fractionX,
                  double& fractionY, double& angle);

// Even-odd test of (x, y) against the contour; the outputs are those of
// boxFractions, written whatever the result.
bool pickContour(const std::vector<glmx::vertex3>& contour, double width, double height, double x,
                 double y, double& fractionX, double& fractionY, double& angle);

// uv spans the box of the given size; an axis without extent gets 0.
void calcUv(std::vector<glmx::vertex3>& list, double width, double height);

} // namespace ShapeGeometry
} // namespace Quarn2D
