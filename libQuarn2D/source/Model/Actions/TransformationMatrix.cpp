// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransformationMatrix.h"

#include "Foundation/MathConvert.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec3.hpp>

namespace Quarn2D {

glm::mat4 transformationMatrix(const PtrList<Transformation>& transformations)
{
    // Starting from identity means an empty list, or one whose entries are all skipped, yields the
    // identity matrix.
    glm::mat4 m(1.0f);
    for (const SmartPtr<Transformation>& t : transformations) {
        if (t.isNull())
            continue;
        // Values come from files: one beyond float's range is clamped, not cast.
        const float value = Math::toFloat(t->value());
        if (t->type() == TransformationRotate) {
            static const glm::vec3 axes[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
            const int axis = t->transformationParameterRotate().axis;
            // Guards the axes[] index: an axis read from a file outside 0..2 skips the entry
            // instead of reading past the array.
            if (axis < 0 || axis > 2)
                continue;
            // The factor is minus pi/180, so degrees become radians with the sign flipped: a value
            // of 90 turns by -pi/2 about the chosen axis.
            m = glm::rotate(m, value * -0.017453292f, axes[axis]);
        } else if (t->type() == TransformationScale) {
            const int axis = t->transformationParameterScale().axis;
            if (axis < 0 || axis > 2)
                continue;
            // Only the chosen axis takes the value and the others stay 1: a value of 2 on axis 0
            // doubles x and leaves y and z alone.
            glm::vec3 factors(1.0f);
            factors[axis] = value;
            m = glm::scale(m, factors);
        }
    }
    return m;
}

} // namespace Quarn2D
