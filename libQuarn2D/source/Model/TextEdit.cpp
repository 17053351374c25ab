// SPDX-License-Identifier: GPL-3.0-or-later
// Text: creation, resizing, rotation and folding the matrix into the point size.
#include "Text.h"

#include "Resources/FontContainer.h"
#include "Resources/FontRender.h"
#include "Foundation/Glmx.h"
#include "ScaleBaking.h"

#include <algorithm>
#include <cmath>

namespace Quarn2D {

void Text::resize(double width, double height)
{
    finishLoad();
    // Through the point size, as at the end of a resize gesture: a size set
    // by number or by "same width" would otherwise be undone by the next
    // measurement of the box.
    ScaleBaking::resize(*this, width, height);
}

void Text::rotate(double cx, double cy, double angle)
{
    finishLoad();
    // resetMatrix keeps the ratio of a vertical stretch, which a plain
    // normalisation of both axes would lose.
    ScaleBaking::rotate(*this, cx, cy, angle);
}

void Text::resetMatrix()
{
    finishLoad();
    glm::mat4& m = mPropertyObject.matrix;
    double fx = 1.0;
    double fy = 1.0;
    glmx::normalize(m, fx, fy);
    // The text's width grows in proportion to its point size, so the first
    // axis's length moves into the size directly; re-deriving the size from
    // truncated widths would creep with every rotation and divide by zero for
    // a text without width.
    const double size = mPropertyText.pointSize / fx;
    if (std::isfinite(size))
        mPropertyText.pointSize = size;
    // The second axis keeps its length relative to the first.
    m[1] *= static_cast<float>(fx / fy);
    calcVertexList();
}

void Text::editMoveResize(int step, int handle, glm::vec3* handles, double x, double y, bool fromCenter,
                          bool keepAspect)
{
    finishLoad();
    ScaleBaking::editMoveResize(*this, step, handle, handles, x, y, fromCenter, keepAspect);
}

void Text::editRotateShear(int step, int handle, glm::vec3* handles, double x, double y, bool fromCenter,
                           bool keepAspect)
{
    finishLoad();
    ScaleBaking::editRotateShear(*this, step, handle, handles, x, y, fromCenter, keepAspect);
}

int Text::create(const TEvent& event)
{
    finishLoad();
    if (event.type == 0) {
        mX0 = event.x;
        mY0 = event.y;
        mPropertyObject.x = event.x;
        mPropertyObject.y = event.y;
        mPropertyText.pointSize = 1.0;
        mPropertyText.width = 0.0;
        mPropertyText.height = 0.0;
        mPropertyLine.setLineType(PropertyLine::LineNone);
        mPropertyFill.setColor(Color(255, 255, 255, 255));
        setIdentityMatrix();
        mCreateState = 1;
    } else if (event.type == 3 && mCreateState == 1) {
        const double dx = event.x - mX0;
        const double dy = event.y - mY0;
        // Centre mode sizes the text to twice the pointer's distance and
        // keeps the press point as the centre; corner mode pins the press
        // point as the corner where the drag began. A text without width
        // keeps its size.
        double w = event.shift ? 2.0 * std::fabs(dx) : std::fabs(dx);
        double size = mPropertyText.pointSize;
        if (pointSizeForWidth(w, size))
            mPropertyText.pointSize = size;
        if (!event.shift) {
            double h = extent(renderer().metrics(mPropertyText.text, mPropertyText.spacing).second,
                              mPropertyText.pointSize);
            if (event.control)
                w = h = std::max(w, h);
            mPropertyObject.x = dx > 0.0 ? mX0 + w / 2.0 : mX0 - w / 2.0;
            mPropertyObject.y = dy > 0.0 ? mY0 + h / 2.0 : mY0 - h / 2.0;
        }
    } else if (event.type == 2 && mCreateState == 1) {
        mCreateState = 2;
    }
    calcVertexList();
    return mCreateState;
}

} // namespace Quarn2D
