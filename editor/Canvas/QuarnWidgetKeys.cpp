// SPDX-License-Identifier: GPL-3.0-or-later
// Keys (modifier flags, arrow nudges, Escape), the wheel zoom and the
// pointer shape.
#include "QuarnWidget.h"

#include "Model/Helper.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace Quarn2D {

namespace {

// 1 / 1.1, written out as the wheel has always used it.
constexpr double kWheelOut = 0.9090909090909091;
// kWheelIn and kWheelOut are inverses, so one wheel step in and one out return to the same zoom,
// up to rounding.
constexpr double kWheelIn = 1.1;
// Shift multiplies the nudge step by five.
constexpr double kNudgeShift = 5.0;

// Opposite handles share an arrow: 1 with 5, 2 with 6, 3 with 7, and 4 with 8. Rotate mode swaps
// each arrow for another; for example, handle 2 resizes vertically but shows a horizontal arrow
// when rotating. Any other number gets the four-way move.
Qt::CursorShape handleCursor(int handle, bool rotate)
{
    switch (handle) {
    case 1:
    case 5:
        return rotate ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor;
    case 2:
    case 6:
        return rotate ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    case 3:
    case 7:
        return rotate ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    case 4:
    case 8:
        return rotate ? Qt::SizeVerCursor : Qt::SizeHorCursor;
    default:
        return Qt::SizeAllCursor;
    }
}

// Left and right edges split horizontally, bottom and top vertically; any other pick kind shows a
// cross.
Qt::CursorShape edgeCursor(Workspace::EPickType edge)
{
    switch (edge) {
    case Workspace::EPickNone:
        return Qt::ArrowCursor;
    case Workspace::EPickLeft:
    case Workspace::EPickRight:
        return Qt::SplitHCursor;
    case Workspace::EPickBottom:
    case Workspace::EPickTop:
        return Qt::SplitVCursor;
    default:
        return Qt::CrossCursor;
    }
}

} // namespace

bool QuarnWidget::canNudge() const
{
    // Each nudge registers an undo step and marks the view edited, which
    // without a selection would record a change that never happened.
    return mView.showSticky();
}

double QuarnWidget::nudgeStep() const
{
    // With Ctrl in drawing units, without it in screen pixels.
    const double step = mCtrlKey ? 1.0 : 1.0 / mView.getZoom();
    // At zoom 4 without Ctrl, the step is 0.25 units, one pixel; with Shift, it becomes 1.25.
    return mShiftKey ? step * kNudgeShift : step;
}

void QuarnWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
        mShiftKey = true;
        mView.setShiftKey(true);
        break;
    case Qt::Key_Control:
        mCtrlKey = true;
        mView.setCtrlKey(true);
        break;
    case Qt::Key_Alt:
        mAltKey = true;
        mView.setAltKey(true);
        break;
    case Qt::Key_Left:
        // The canvas repaints even when there is no selection to move.
        if (canNudge())
            mView.moveObjectsRelX(-nudgeStep());
        update();
        break;
    case Qt::Key_Right:
        if (canNudge())
            mView.moveObjectsRelX(nudgeStep());
        update();
        break;
    case Qt::Key_Up:
        if (canNudge())
            mView.moveObjectsRelY(nudgeStep());
        update();
        break;
    case Qt::Key_Down:
        if (canNudge())
            mView.moveObjectsRelY(-nudgeStep());
        update();
        break;
    case Qt::Key_Escape:
        escapeCreation();
        break;
    default:
        QOpenGLWidget::keyPressEvent(event);
        break;
    }
    // The cursor is worked out again after every key press, as it is after every release.
    setCursorShape();
}

void QuarnWidget::escapeCreation()
{
    // Escape acts only while a polygon is being created (mCreating 1) and its object exists;
    // otherwise it does nothing.
    if (!isEditPolygon() || mCreating != 1 || mNewObject.isNull())
        return;
    TEvent event;
    event.mode = mEditMode;
    event.type = 5;
    mNewObject->create(event);
    endCreation();
    mView.calcSticky();
    mView.notify(NotifySelection);
    mView.calcSticky();
    update();
}

void QuarnWidget::keyReleaseEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Control:
        mCtrlKey = false;
        mView.setCtrlKey(false);
        break;
    case Qt::Key_Alt:
        mAltKey = false;
        mView.setAltKey(false);
        break;
    case Qt::Key_Shift:
        mShiftKey = false;
        mView.setShiftKey(false);
        break;
    default:
        QOpenGLWidget::keyReleaseEvent(event);
        break;
    }
    setCursorShape();
}

void QuarnWidget::wheelEvent(QWheelEvent* event)
{
    const QPointF position = event->position();
    double px = 0;
    double py = 0;
    // Qt's y runs down from the top, while the View's screen pixels run up from the bottom, so y
    // is flipped.
    mView.screenpix2draw(position.x(), height() - position.y(), &px, &py);
    const double cx = mView.getCenterX();
    const double cy = mView.getCenterY();
    // The drawing point under the pointer stays there.
    const bool in = event->angleDelta().y() > 0;
    const double zoom = mView.getZoom() * (in ? kWheelIn : kWheelOut);
    const double shrink = in ? kWheelOut : kWheelIn;
    // The new centre keeps the point under the pointer fixed. For example, px 100, cx 0 and zoom 1
    // → 1.1 move cx to about 9.09: the point was 100 units (100 pixels) from the centre and is now
    // 90.9 units × 1.1, still 100 pixels.
    mView.setCenter(px - (px - cx) * shrink, py - (py - cy) * shrink);
    mView.calcWin();
    // setZoom clamps the zoom and applies it through applyZoom, which repaints.
    setZoom(zoom);
}

void QuarnWidget::setCursorShape()
{
    // Node mode uses the custom node cursor; creation modes use a cross.
    if (mEditMode == EditNodes) {
        setCursor(mNodeCursor);
        return;
    }
    if (mEditMode != EditMoveResize && mEditMode != EditRotateShear) {
        setCursor(Qt::CrossCursor);
        return;
    }
    // Hovered things take precedence in order: a handle, then a node, then a helper, then an edge.
    if (mHoverHandle >= 1 && mHoverHandle <= 9) {
        setCursor(handleCursor(mHoverHandle, mEditMode == EditRotateShear));
    } else if (mHoverNode != 0) {
        setCursor(Qt::SizeAllCursor);
    } else if (const Helper* helper = hoveredHelper()) {
        // A horizontal helper is dragged up and down, so it shows the vertical split cursor; a
        // vertical helper shows the horizontal one.
        if (helper->type == Helper::EHorizontal)
            setCursor(Qt::SplitVCursor);
        else if (helper->type == Helper::EVertical)
            setCursor(Qt::SplitHCursor);
        else
            setCursor(Qt::ArrowCursor);
    } else {
        setCursor(edgeCursor(mHoverEdge));
    }
}

} // namespace Quarn2D
