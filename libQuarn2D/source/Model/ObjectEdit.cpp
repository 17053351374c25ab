// SPDX-License-Identifier: GPL-3.0-or-later
// Moving, resizing, scaling, rotating and the interactive handle edits of Object.
#include "Object.h"

#include "Foundation/Message.h"

#include <cmath>

namespace Quarn2D {

namespace {

// False as soon as any of the sixteen entries is NaN or infinite.
bool finite(const glm::mat4& m)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r]))
                return false;
    return true;
}

// Counter-clockwise with y upwards; the degrees go to radians in float as the
// rest of the editing does.
glm::mat4 rotation(double degrees)
{
    // The factor is pi/180; at 90 degrees c is about 0 and s is 1, so column 0, the image of the x
    // axis, becomes (0,1).
    const float a = static_cast<float>(degrees) * 0.017453292f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    glm::mat4 r(1.0f);
    r[0][0] = c;
    r[0][1] = s;
    r[1][0] = -s;
    r[1][1] = c;
    return r;
}

glm::mat4 scaling(double sx, double sy)
{
    glm::mat4 s(1.0f);
    s[0][0] = static_cast<float>(sx);
    s[1][1] = static_cast<float>(sy);
    return s;
}

// Handle across the box: 1-5, 2-6, 3-7, 4-8.
int opposite(int handle)
{
    // Handles 1 to 8 run around the box: 3 gives 7, 6 gives 2.
    return handle > 4 ? handle - 4 : handle + 4;
}

} // namespace

// Composes the linear map with the matrix saved at the edit's start and swings the saved centre
// about pivot p; saved centre (10,0), pivot (0,0) and a 90 degree turn give (0,10). Writes nothing
// and returns false if any result is not finite.
bool Object::placeFromSaved(const glm::mat4& linear, double px, double py)
{
    glm::mat4 m = linear * mSavedMatrix;
    m[3][0] = 0.0f;
    m[3][1] = 0.0f;
    // The centre goes along with the geometry: c' = p + L (c - p + t).
    const double tx = mX0 - px + mSavedMatrix[3][0];
    const double ty = mY0 - py + mSavedMatrix[3][1];
    const double cx = px + linear[0][0] * tx + linear[1][0] * ty;
    const double cy = py + linear[0][1] * tx + linear[1][1] * ty;
    if (!finite(m) || !std::isfinite(cx) || !std::isfinite(cy))
        return false;
    mPropertyObject.matrix = m;
    mPropertyObject.x = cx;
    mPropertyObject.y = cy;
    return true;
}

void Object::moveFromSaved(const glm::vec3* handles, double x, double y)
{
    // Start centre plus the pointer's offset from centre handle 9, so an off-centre grab does not
    // jump: mX0 5, handle 5 and pointer 8 put the centre at 8.
    const double cx = mX0 + x - handles[9].x + mSavedMatrix[3][0];
    const double cy = mY0 + y - handles[9].y + mSavedMatrix[3][1];
    if (!std::isfinite(cx) || !std::isfinite(cy))
        return;
    mPropertyObject.x = cx;
    mPropertyObject.y = cy;
    // Going back to the saved matrix undoes shape changes from earlier steps of the same drag.
    mPropertyObject.matrix = mSavedMatrix;
    mPropertyObject.matrix[3][0] = 0.0f;
    mPropertyObject.matrix[3][1] = 0.0f;
}

void Object::restoreFromSaved()
{
    // Folds the current matrix's translation into the start position; the linear part stays as it
    // is.
    glm::mat4& m = mPropertyObject.matrix;
    mPropertyObject.x = mX0 + m[3][0];
    mPropertyObject.y = mY0 + m[3][1];
    m[3][0] = 0.0f;
    m[3][1] = 0.0f;
}

void Object::resize(double width, double height)
{
    finishLoad();
    // An axis without extent cannot be scaled towards a size; it keeps its row.
    const double sx = width / this->width();
    const double sy = height / this->height();
    glm::mat4& m = mPropertyObject.matrix;
    // Scaling rows 0 and 1 of every column is a left multiply by diag(sx, sy); a width of 50 asked
    // to be 100 gives 2 on row 0.
    for (int c = 0; c < 4; ++c) {
        if (std::isfinite(sx) && std::isfinite(m[c][0] * sx))
            m[c][0] = static_cast<float>(m[c][0] * sx);
        if (std::isfinite(sy) && std::isfinite(m[c][1] * sy))
            m[c][1] = static_cast<float>(m[c][1] * sy);
    }
}

void Object::scale(double sx, double sy)
{
    // resize divides by the same size again, so the factors come back unchanged.
    resize(sx * width(), sy * height());
}

void Object::scale(double cx, double cy, double sx, double sy)
{
    finishLoad();
    mX0 = x();
    mY0 = y();
    mSavedMatrix = mPropertyObject.matrix;
    placeFromSaved(scaling(sx, sy), cx, cy);
    // Children sit relative to their group's centre.
    for (SmartPtr<Object>& child : mObjects)
        if (!child.isNull())
            child->scale(0.0, 0.0, sx, sy);
    // Children are scaled before this object's own matrix and outline are recomputed.
    resetMatrix();
    calcOutline();
}

void Object::rotate(double cx, double cy, double angle)
{
    finishLoad();
    mX0 = x();
    mY0 = y();
    mSavedMatrix = mPropertyObject.matrix;
    placeFromSaved(rotation(angle), cx, cy);
    calcOutline();
}

void Object::editMoveResize(int step, int handle, glm::vec3* handles, double x, double y,
                            bool fromCenter, bool keepAspect)
{
    finishLoad();
    // Step 0 records the start state and later steps rebuild from it, so they do not accumulate;
    // step 2 changes nothing.
    if (step == 2)
        return;
    if (step == 0) {
        mX0 = this->x();
        mY0 = this->y();
        mSavedMatrix = mPropertyObject.matrix;
    }
    // The array is indexed by handle number up to 9; a null array stops handles 1 to 9, while
    // other values go on to restoreFromSaved.
    if (handle >= 1 && handle <= 9 && !handles) {
        logMsg("Object::editMoveResize: no handle points, object left unchanged");
        return;
    }

    if (handle == 9) {
        moveFromSaved(handles, x, y);
    } else if (handle >= 1 && handle <= 8) {
        const glm::vec3 h = handles[handle];
        const glm::vec3 f = handles[fromCenter ? 9 : opposite(handle)];
        const double dx = static_cast<double>(h.x) - f.x;
        const double dy = static_cast<double>(h.y) - f.y;
        // Pointer distance from the fixed point over the handle's: handle at 10, fixed point at 0,
        // pointer at 15 gives 1.5; an axis where the handle is level with the fixed point keeps 1.
        double sx = std::fabs(dx) > 0.0 ? (x - f.x) / dx : 1.0;
        double sy = std::fabs(dy) > 0.0 ? (y - f.y) / dy : 1.0;
        if (keepAspect) {
            // Odd handles take the larger magnitude on both axes (1.5 against -0.8 gives 1.5 on
            // each); 2 and 6 follow sy, 4 and 8 follow sx.
            if (handle % 2 == 1) {
                if (std::fabs(sx) > std::fabs(sy))
                    sy = sx;
                else
                    sx = sy;
            } else if (handle == 2 || handle == 6) {
                sx = sy;
            } else {
                sy = sx;
            }
        }
        placeFromSaved(scaling(sx, sy), f.x, f.y);
    } else {
        restoreFromSaved();
    }
    calcOutline();
}

void Object::editRotateShear(int step, int handle, glm::vec3* handles, double x, double y,
                             bool fromCenter, bool)
{
    finishLoad();
    if (step == 2)
        return;
    if (step == 0) {
        mX0 = this->x();
        mY0 = this->y();
        mSavedMatrix = mPropertyObject.matrix;
    }
    if (handle >= 1 && handle <= 9 && !handles) {
        logMsg("Object::editRotateShear: no handle points, object left unchanged");
        return;
    }

    if (handle == 9) {
        moveFromSaved(handles, x, y);
    } else if (handle == 1 || handle == 3 || handle == 5 || handle == 7) {
        const glm::vec3 h = handles[handle];
        // Unlike editMoveResize, fromCenter here pivots on the opposite handle rather than the
        // centre.
        const glm::vec3 p = handles[fromCenter ? opposite(handle) : 9];
        const double px = p.x;
        const double py = p.y;
        // Angle between the pivot-to-handle and pivot-to-pointer directions: pivot (0,0), handle
        // (0,-10) and pointer (10,0) give 0 minus -90, a 90 degree turn carrying the handle onto
        // the pointer.
        const double angle = (std::atan2(px - h.x, py - h.y) - std::atan2(px - x, py - y)) * 57.29577951;
        placeFromSaved(rotation(angle), p.x, p.y);
    } else if (handle >= 2 && handle <= 8) {
        const glm::vec3 p = handles[fromCenter ? 9 : opposite(handle)];
        const bool alongX = handle == 2 || handle == 6;
        const double divisor = alongX ? p.y - y : p.x - x;
        // The pointer level with the pivot gives no shear factor: keep the last step.
        if (divisor == 0.0)
            return;
        glm::mat4 shear(1.0f);
        // Handles 2 and 6 add to x per unit of y: pivot (0,0) and pointer (4,8) give 2 * -4 / -8 =
        // 1.
        if (alongX)
            shear[1][0] = static_cast<float>(2.0 * (p.x - x) / divisor);
        else
            shear[0][1] = static_cast<float>(2.0 * (p.y - y) / divisor);
        placeFromSaved(shear, p.x, p.y);
    } else {
        restoreFromSaved();
    }
    calcOutline();
}

} // namespace Quarn2D
