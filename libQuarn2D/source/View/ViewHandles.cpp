// SPDX-License-Identifier: GPL-3.0-or-later
// Selection handles, helper lines, workspace edges and snapping.
#include "View.h"

#include "Foundation/Message.h"
#include "Model/UnionBox.h"

#include <cmath>
#include <vector>

namespace Quarn2D {

namespace {

// Screen tolerances in pixels; divided by the zoom they look alike at every zoom.
constexpr double StickyPixels = 8.0;
// Example: at zoom 2, HelperPixels gives a tolerance of 2.5 drawing units.
constexpr double HelperPixels = 5.0;
constexpr double WorkspacePixels = 3.0;
constexpr double SnapPixels = 5.0;

// Nearest multiple of space, halves away from zero.
double snapToGrid(double value, double space)
{
    // Example with space 10: 14 gives 10, 15 gives 20, and -15 gives -20. trunc on both branches
    // sends halves away from zero, and -4 gives -0 before the addition below.
    const double half = space / 2.0;
    const double snapped = value > 0.0 ? std::trunc((value + half) / space) * space
                                       : std::trunc((value - half) / space) * space;
    // Adding zero turns a -0 into 0.
    return snapped + 0.0;
}

// The candidate line nearest to value within tolerance, or value itself. With
// half set (handle 9 dragged), a line may also catch the selection's lower or
// upper edge, half away from its centre.
double snapToLines(double value, const std::vector<double>& lines, double tolerance, bool centre,
                   float half)
{
    // best starts at tolerance and every test is strict. A line exactly tolerance away does not
    // catch, and on equal distances the earlier line or try wins.
    double best = tolerance;
    double result = value;
    for (double line : lines) {
        if (centre) {
            const double w = static_cast<double>(half);
            const double tries[3][2] = {{std::fabs(line - value), line},
                                        {std::fabs(line + w - value), line + w},
                                        {std::fabs(line - (value + w)), line - w}};
            for (const auto& t : tries) {
                if (t[0] < best) {
                    best = t[0];
                    result = t[1];
                }
            }
        } else {
            const double d = std::fabs(line - value);
            if (d < best) {
                best = d;
                result = line;
            }
        }
    }
    return result;
}

} // namespace

void View::calcSticky()
{
    double xmin = 0.0;
    double xmax = 0.0;
    double ymin = 0.0;
    double ymax = 0.0;
    // When unionBox returns false, the handles keep their earlier coordinates, and pickSticky then
    // returns 0.
    mShowSticky = unionBox(*mCurrentObjects, true, xmin, xmax, ymin, ymax);
    if (mShowSticky) {
        const float cx = static_cast<float>(xmin + (xmax - xmin) * 0.5);
        const float cy = static_cast<float>(ymin + (ymax - ymin) * 0.5);
        const float left = static_cast<float>(xmin);
        const float right = static_cast<float>(xmax);
        const float bottom = static_cast<float>(ymin);
        const float top = static_cast<float>(ymax);
        // Index 0 is unused. Indices 1 to 8 run clockwise from top-left around the box, and 9 is
        // the centre. Example: a box x 0..4, y 0..2 puts handle 3 at (4, 2), handle 6 at (2, 0)
        // and handle 9 at (2, 1).
        const float points[10][2] = {{0.0f, 0.0f}, {left, top},     {cx, top},
                                     {right, top}, {right, cy},     {right, bottom},
                                     {cx, bottom}, {left, bottom},  {left, cy},
                                     {cx, cy}};
        // z keeps what it held.
        for (int k = 0; k < 10; ++k) {
            mSticky[k].x = points[k][0];
            mSticky[k].y = points[k][1];
        }
    }

    // checkSelection and the notification run even when no handles are shown.
    checkSelection();
    notify(NotifySticky);
}

int View::pickSticky(double x, double y)
{
    if (!mShowSticky)
        return 0;
    // mPickedSticky is reset only while handles are shown; otherwise it keeps its last value.
    mPickedSticky = 0;
    // Example: at zoom 2 a handle catches within 4 units on each axis, which makes a square, not a
    // circle.
    const double tolerance = StickyPixels / mZoom;
    // Handles are tried in mStickyOrder order and the first hit wins. Entries above 9 are ignored.
    for (unsigned k : mStickyOrder) {
        if (k > 9)
            continue;
        if (std::fabs(static_cast<double>(mSticky[k].x) - x) < tolerance &&
            std::fabs(static_cast<double>(mSticky[k].y) - y) < tolerance) {
            mPickedSticky = k;
            return static_cast<int>(k);
        }
    }
    return 0;
}

void View::addVerticalHelper(double position)
{
    // The position is stored as float, so large or fine values lose precision.
    mCurrentData->mHelpers.push_back(Helper(Helper::EVertical, static_cast<float>(position)));
}

void View::addHorizontalHelper(double position)
{
    mCurrentData->mHelpers.push_back(Helper(Helper::EHorizontal, static_cast<float>(position)));
}

void View::removeHelper(Helper* helper)
{
    std::list<Helper>& list = mCurrentData->mHelpers;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Matching by address works because std::list elements never move. A pointer from
        // pickHelper stays valid until that element is erased or the list is cleared.
        if (&*it == helper) {
            list.erase(it);
            return;
        }
    }
}

void View::removeHelper(unsigned id)
{
    std::list<Helper>& list = mCurrentData->mHelpers;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Only the first helper with this id is removed.
        if (it->id == id) {
            list.erase(it);
            return;
        }
    }
}

void View::clearHelper()
{
    mCurrentData->mHelpers.clear();
}

void View::setHelperPos(unsigned id, double position)
{
    // Unlike removeHelper(unsigned), every helper with the id is moved.
    for (Helper& helper : mCurrentData->mHelpers)
        if (helper.id == id)
            helper.position = static_cast<float>(position);
}

std::list<Helper> View::helpers() const
{
    // Returns a copy, so changes made to it do not reach the view.
    return mCurrentData->mHelpers;
}

Helper* View::pickHelper(double x, double y)
{
    const double tolerance = HelperPixels / mZoom;
    // The first helper within tolerance, in list order, wins. A vertical helper is measured along
    // x only, a horizontal one along y only.
    for (Helper& helper : mCurrentData->mHelpers) {
        const double position = static_cast<double>(helper.position);
        const double distance =
            helper.type == Helper::EVertical ? std::fabs(x - position) : std::fabs(y - position);
        if (distance < tolerance)
            return &helper;
    }
    return nullptr;
}

Workspace::EPickType View::pickWorkspace(double x, double y)
{
    const Workspace& w = mCurrentData->mWorkspace;
    const double t = WorkspacePixels / mZoom;
    const double left = w.x();
    const double right = w.x() + w.width();
    const double bottom = w.y();
    const double top = w.y() + w.height();
    // An edge counts only within the rectangle's span. Tests run bottom, top, left, right, so at a
    // corner bottom or top wins, and a rectangle thinner than twice the tolerance prefers bottom.
    const bool alongX = left <= x && x <= right;
    const bool alongY = bottom <= y && y <= top;
    if (alongX && std::fabs(y - bottom) < t)
        return Workspace::EPickBottom;
    if (alongX && std::fabs(y - top) < t)
        return Workspace::EPickTop;
    if (alongY && std::fabs(x - left) < t)
        return Workspace::EPickLeft;
    if (alongY && std::fabs(x - right) < t)
        return Workspace::EPickRight;
    return Workspace::EPickNone;
}

void View::setWorkspace(Workspace::EPickType pick, double x, double y)
{
    Workspace& w = mCurrentData->mWorkspace;
    // The old origin is kept so that the opposite edge stays fixed. Example: x 0 and width 100,
    // with the left edge dragged to -10, give x -10 and width 110, and the right edge stays at
    // 100.
    const double oldX = w.x();
    const double oldY = w.y();
    // The setters normalise a negative size, so crossing the opposite edge flips the rectangle.
    switch (pick) {
    case Workspace::EPickLeft:
        w.setX(x);
        w.setWidth(w.width() + oldX - x);
        break;
    case Workspace::EPickRight:
        // The right edge only changes the width, measured from the fixed left edge: x 0 dragged to
        // 80 gives width 80.
        w.setWidth(x - oldX);
        break;
    case Workspace::EPickBottom:
        w.setY(y);
        w.setHeight(w.height() + oldY - y);
        break;
    case Workspace::EPickTop:
        w.setHeight(y - oldY);
        break;
    default:
        break;
    }
}

void View::calcSnap(double x, double y, int handle, bool invert, bool noHelpers, double* outX,
                    double* outY)
{
    // With a null output nothing is written, and the other output is not written either.
    if (!outX || !outY) {
        logMsg("View::calcSnap: no output given, nothing snapped\n");
        return;
    }
    *outX = 0.0;
    *outY = 0.0;

    const Workspace& workspace = mCurrentData->mWorkspace;
    // invert flips each alignment setting, so one modifier turns snapping on where it is off and
    // off where it is on.
    bool gridSnap = workspace.alignGrid() != invert;
    const bool helperSnap = (workspace.alignHelper() != invert) && !noHelpers;
    const bool objectSnap = workspace.alignObject() != invert;

    // A spacing of 0 or NaN (possible from a view file) would push NaN into
    // the objects: grid snapping is then skipped.
    const double space = workspace.snapSpace();
    if (!(std::isfinite(space) && space > 0.0))
        gridSnap = false;

    // Without the grid the tolerance depends on the zoom. With the grid it becomes half the
    // spacing, so a helper or an object edge within half a cell beats the grid point. Example:
    // spacing 10 snaps x 14 to 10, and a helper at 13 is 3 away, under 5, so the result is 13.
    double tolerance = SnapPixels / mZoom;
    if (gridSnap) {
        tolerance = space * 0.5;
        x = snapToGrid(x, space);
        y = snapToGrid(y, space);
    }

    std::vector<double> vertical;
    std::vector<double> horizontal;
    if (helperSnap) {
        for (const Helper& helper : mCurrentData->mHelpers) {
            if (helper.type == Helper::EVertical)
                vertical.push_back(static_cast<double>(helper.position));
            else
                horizontal.push_back(static_cast<double>(helper.position));
        }
    }
    if (objectSnap) {
        // These are handle positions from the last calcSticky, so calcSticky must have run since
        // the selection last changed.
        const double selLeft = mSticky[1].x;
        const double selRight = mSticky[3].x;
        const double selBottom = mSticky[7].y;
        const double selTop = mSticky[1].y;
        // Only objects beside, above or below the selection offer lines.
        for (SmartPtr<Object>& object : *mCurrentObjects) {
            if (object->selected())
                continue;
            // Objects whose y range overlaps the selection offer their left and right edges as
            // vertical lines. Objects whose x range overlaps offer their bottom and top.
            if (checkOverlap(selBottom, selTop, object->yMin(), object->yMax())) {
                vertical.push_back(object->xMin());
                vertical.push_back(object->xMax());
            }
            if (checkOverlap(selLeft, selRight, object->xMin(), object->xMax())) {
                horizontal.push_back(object->yMin());
                horizontal.push_back(object->yMax());
            }
        }
    }

    // Only the centre handle lets the selection's edges snap as well as its centre. The half sizes
    // come from handles 1, 3 and 7.
    const bool centre = handle == 9;
    const float halfWidth = (mSticky[3].x - mSticky[1].x) * 0.5f;
    const float halfHeight = (mSticky[1].y - mSticky[7].y) * 0.5f;
    *outX = snapToLines(x, vertical, tolerance, centre, halfWidth);
    *outY = snapToLines(y, horizontal, tolerance, centre, halfHeight);
}

} // namespace Quarn2D
