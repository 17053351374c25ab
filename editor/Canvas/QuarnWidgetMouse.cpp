// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer editing: one state machine over press, move, release and double
// click that selects, drags, creates, pans and zooms, or feeds the running
// View's mouse actions.
#include "QuarnWidget.h"

#include "CanvasZoom.h"

#include "Model/Ellipse.h"
#include "Model/Helper.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Model/Text.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Quarn2D {

namespace {

// A drawn rectangle, ellipse or text shorter than this (squared drawing
// units) was a click, not a shape.
constexpr double kMinCreateSquared = 9.0;
// The band starts once the pointer left the press by this, divided by the zoom.
constexpr double kBandSquaredPixels = 9.0;
// Zoom change per pixel of a Shift middle drag.
constexpr double kDragZoomPerPixel = 0.005;

// Covers the modes whose shape is drawn with a single press-drag-release. Point-by-point creation
// is tested by isEditPolygon instead.
bool isCreateShape(TypeEdit mode)
{
    return mode == EditCreateEllipse || mode == EditCreateRectangle || mode == EditCreateText;
}

// These are the only modes in which helper lines and workspace edges can be dragged, and in which
// clicks and band drags select objects.
bool isSelectMode(TypeEdit mode)
{
    return mode == EditMoveResize || mode == EditRotateShear;
}

// Any mode other than the three shape modes yields a Polygon. startCreation reaches this function
// for the shape modes and for the isEditPolygon modes.
SmartPtr<Object> newObjectFor(TypeEdit mode)
{
    switch (mode) {
    case EditCreateRectangle:
        return SmartPtr<Object>(new Rectangle);
    case EditCreateEllipse:
        return SmartPtr<Object>(new Ellipse);
    case EditCreateText:
        return SmartPtr<Object>(new Text);
    default:
        return SmartPtr<Object>(new Polygon);
    }
}

// The zoom that fits the rectangle into the window; a side without extent
// asks for no limit, so the step maximum applies.
double rectangleZoom(double width, double height, double dx, double dy)
{
    // Example: an 800×600 window and a drag of 200 by −100 give zx 4 and zy 6, so the zoom is 4
    // before clamping. A zero-height drag leaves zy infinite, so zx decides. A plain click leaves
    // both infinite, which clamps to kStepMax.
    const double inf = std::numeric_limits<double>::infinity();
    const double zx = dx != 0.0 ? width / std::fabs(dx) : inf;
    const double zy = dy != 0.0 ? height / std::fabs(dy) : inf;
    return std::clamp(std::min(zx, zy), CanvasZoom::kStepMin, CanvasZoom::kStepMax);
}

double squaredDistance(double x0, double y0, double x1, double y1)
{
    return (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
}

} // namespace

// The y axis is flipped so pixel rows count up from the bottom edge, which is the pixel frame
// handed to screenpix2draw throughout. Example: at height 600, the position (10.5, 0) becomes (11,
// 600).
glm::dvec2 QuarnWidget::pixelPoint(const QPointF& position) const
{
    // std::round rounds halves away from zero.
    return {std::round(position.x()), height() - std::round(position.y())};
}

glm::dvec2 QuarnWidget::drawingPoint(const glm::dvec2& pixel) const
{
    glm::dvec2 point;
    mView.screenpix2draw(pixel.x, pixel.y, &point.x, &point.y);
    return point;
}

// Handle 0 and no helper drag make the point snap as a free position. mAltKey is passed through to
// calcSnap unchanged.
glm::dvec2 QuarnWidget::snapped(const glm::dvec2& point)
{
    glm::dvec2 result;
    mView.calcSnap(point.x, point.y, 0, mAltKey, false, &result.x, &result.y);
    return result;
}

// A middle drag pans unless Shift turns it into drag zoom. Ctrl+Alt+left pans too.
bool QuarnWidget::panGesture() const
{
    return (mMiddleButton && !mShiftKey) || (mLeftButton && mCtrlKey && mAltKey);
}

// The hovered id is looked up afresh on each call rather than kept as a pointer. Returns nullptr
// for id 0 and for an id no longer in the list.
const Helper* QuarnWidget::hoveredHelper()
{
    if (mHoverHelper == 0)
        return nullptr;
    for (const Helper& helper : mView.data()->mHelpers)
        if (helper.id == mHoverHelper)
            return &helper;
    return nullptr;
}

// Packs position, mode, buttons and modifiers for Object::create. This file uses type 0 to start,
// 1 for a polygon point, 2 on release, 3 on move and 4 on double click.
TEvent QuarnWidget::creationEvent(int type, double x, double y) const
{
    TEvent event;
    event.x = x;
    event.y = y;
    event.mode = mEditMode;
    event.type = type;
    event.left = mLeftButton ? 1 : 0;
    event.middle = mMiddleButton ? 1 : 0;
    event.right = mRightButton ? 1 : 0;
    event.shift = mShiftKey ? 1 : 0;
    event.control = mCtrlKey ? 1 : 0;
    event.alt = mAltKey ? 1 : 0;
    return event;
}

void QuarnWidget::sendMouseEvent(EMouseButton button, EMouseAction action, double x, double y)
{
    mView.setMouseEvent(button, action, x, y);
}

// All three button flags are cleared first, so only the button of this press counts as held.
void QuarnWidget::mousePressEvent(QMouseEvent* event)
{
    mLeftButton = false;
    mMiddleButton = false;
    mRightButton = false;
    const glm::dvec2 pixel = pixelPoint(event->position());
    switch (event->button()) {
    case Qt::RightButton:
        pressRight(drawingPoint(pixel));
        break;
    case Qt::MiddleButton:
        // The press pixel is the pan anchor. mPressZoom is the base that the Shift drag-zoom
        // scales from.
        mPressPixelX = pixel.x;
        mPressPixelY = pixel.y;
        mMiddleButton = true;
        mPressZoom = mView.getZoom();
        // The running View gets the last moved position, not this press position.
        if (mView.runMode())
            sendMouseEvent(MouseButtonMiddle, MousePress, mMouseX, mMouseY);
        update();
        break;
    case Qt::LeftButton:
        pressLeft(pixel);
        break;
    default:
        update();
        break;
    }
}

void QuarnWidget::pressRight(const glm::dvec2& point)
{
    mRightButton = true;
    if (mView.runMode()) {
        sendMouseEvent(MouseButtonRight, MousePress, mMouseX, mMouseY);
    } else {
        // The menu's own loop takes the releases, so a drag would go on with
        // no button held and a node drag would keep the undo lock.
        endEditDrags(point);
        clearDrags();
        QMenu* menu = mView.selectedObject().isNull() ? mHelperMenu : mObjectMenu;
        // exec blocks until the menu closes; a chosen entry reaches slotAction before exec
        // returns.
        menu->exec(QCursor::pos());
    }
    update();
}

// Tries, in order: a helper or edge drag, a handle resize, node selection and drag, a rotate
// handle, then the mode's own press. Each drag start returns at once, so at most one drag flag is
// set per press.
void QuarnWidget::pressLeft(const glm::dvec2& pixel)
{
    mLeftButton = true;
    mPressPixelX = pixel.x;
    mPressPixelY = pixel.y;
    const bool running = mView.runMode();
    if (running)
        sendMouseEvent(MouseButtonLeft, MousePress, mMouseX, mMouseY);
    const glm::dvec2 point = drawingPoint(pixel);

    // Helper lines and workspace edges are dragged only in the select modes;
    // elsewhere the press goes on as if over nothing.
    if (mHoverHelper != 0) {
        if (isSelectMode(mEditMode)) {
            mHelperDrag = true;
            return;
        }
    } else if (mHoverEdge != Workspace::EPickNone) {
        if (isSelectMode(mEditMode)) {
            mEdgeDrag = true;
            return;
        }
    } else if (mHoverHandle != 0 && mEditMode == EditMoveResize && !running) {
        mResizeDrag = true;
        mPressX = point.x;
        mPressY = point.y;
        // Step 0 opens the edit here. continueDrag sends step 1 with the same handle, and
        // endEditDrags sends step 2.
        mView.editMoveResize(0, mHoverHandle, mPressX, mPressY);
        return;
    }

    if (!running) {
        mView.selectNode(mHoverNode, mShiftKey);
        mView.selectSegment(mHoverSegment, mShiftKey);
    }
    if (mHoverNode != 0 && !running) {
        mNodeDrag = true;
        mPressX = point.x;
        mPressY = point.y;
        // The grab offset in mNodeOffsetX and mNodeOffsetY is subtracted from the pointer in
        // mouseMoveEvent before the node position is snapped.
        mView.editMoveNode(0, mHoverNode, mPressX, mPressY, mNodeOffsetX, mNodeOffsetY);
        return;
    }
    if (mHoverHandle != 0 && mEditMode == EditRotateShear && !running) {
        mRotateDrag = true;
        mPressX = point.x;
        mPressY = point.y;
        mView.editRotateShear(0, mHoverHandle, mPressX, mPressY);
        return;
    }

    // An unfinished creation of another mode blocks selecting until it ends.
    if (isSelectMode(mEditMode) && mCreating == 0) {
        mPressX = point.x;
        mPressY = point.y;
        // The press point is recorded even while running, because mouseMoveEvent measures band
        // starts from it.
        if (!running)
            selectAtPress();
    } else if (mEditMode == EditNodes && mCreating == 0 && !running) {
        mPressX = point.x;
        mPressY = point.y;
        selectAtPress();
    } else if (mEditMode == EditZoomRectangle) {
        // Both corners at the press: a click zooms about itself.
        mZoomRectStart = point;
        mZoomRectEnd = point;
        mZoomRectActive = true;
    } else if (isCreateShape(mEditMode) && mCreating == 0) {
        startCreation(point);
    } else if (isEditPolygon()) {
        if (mCreating == 0)
            startCreation(point);
        else
            sendPolygonPoint(point);
    }
    update();
}

// A result of −1 from selectObject is reported as a locked object; any other result passes
// silently.
void QuarnWidget::selectAtPress()
{
    if (mView.selectObject(mPressX, mPressY, mShiftKey, mCtrlKey) == -1)
        popopMesssage(tr("Object locked ! For editing \nunlock it in the object browser"));
}

// The object is appended and selected before the type-0 event, so the View already holds it.
// Setting mCreating to 1 then routes moves and releases to it.
void QuarnWidget::startCreation(const glm::dvec2& point)
{
    const glm::dvec2 start = snapped(point);
    mPressX = start.x;
    mPressY = start.y;
    mView.clearSelection(true);
    mNewObject = newObjectFor(mEditMode);
    mView.appendNewObject(mNewObject);
    mView.selectObject(mNewObject, true);
    mNewObject->create(creationEvent(0, mPressX, mPressY));
    mCreating = 1;
}

void QuarnWidget::sendPolygonPoint(const glm::dvec2& point)
{
    if (mNewObject.isNull())
        return;
    const glm::dvec2 next = snapped(point);
    mPressX = next.x;
    mPressY = next.y;
    // A create result of 2 ends the creation; any other result keeps the polygon open for further
    // presses.
    if (mNewObject->create(creationEvent(1, mPressX, mPressY)) == 2)
        endCreation();
}

void QuarnWidget::endCreation()
{
    // The View restores on stop what it saved at start; an object made
    // during the run had nothing saved yet.
    if (mView.runMode() && !mNewObject.isNull())
        mNewObject->saveRuntimeActions();
    // Clearing the handle and mCreating lets the next press start a fresh object.
    mNewObject = SmartPtr<Object>();
    mCreating = 0;
    emit signalToolButton(120);
}

void QuarnWidget::mouseMoveEvent(QMouseEvent* event)
{
    const glm::dvec2 pixel = pixelPoint(event->position());
    const glm::dvec2 point = drawingPoint(pixel);
    const bool running = mView.runMode();
    mMouseX = point.x;
    mMouseY = point.y;
    const bool helperDrag = mHelperDrag && mHoverHelper != 0;
    // Two snaps are kept: mSnap for the pointer itself, and mNodeSnap for the pointer minus the
    // node grab offset, which is where a dragged node goes.
    mView.calcSnap(mMouseX, mMouseY, mHoverHandle, mAltKey, helperDrag, &mSnapX, &mSnapY);
    mView.calcSnap(mMouseX - mNodeOffsetX, mMouseY - mNodeOffsetY, mHoverHandle, mAltKey,
                   helperDrag, &mNodeSnapX, &mNodeSnapY);
    emit mousePosChanged(mSnapX, mSnapY);

    // While running, moves go to the View's mouse actions and no edit drag continues. With no
    // button held, the event still names the right button, with MouseMoveNoButton as the action.
    if (running) {
        if (mLeftButton)
            sendMouseEvent(MouseButtonLeft, MouseMove, mMouseX, mMouseY);
        else if (mMiddleButton)
            sendMouseEvent(MouseButtonMiddle, MouseMove, mMouseX, mMouseY);
        else if (mRightButton)
            sendMouseEvent(MouseButtonRight, MouseMove, mMouseX, mMouseY);
        else
            sendMouseEvent(MouseButtonRight, MouseMoveNoButton, mMouseX, mMouseY);
    } else if (continueDrag()) {
        update();
        return;
    }

    // Hover is re-picked only when no drag continued, so a dragged helper, edge, handle or node
    // keeps its id until release.
    pickHover();

    const bool pan = panGesture();
    if (isSelectMode(mEditMode) && !mBandActive && mCreating == 0 && mLeftButton &&
        mHoverHelper == 0 && mHoverEdge == Workspace::EPickNone && mHoverHandle == 0 && !pan) {
        mCurrentX = point.x;
        mCurrentY = point.y;
        // The threshold shrinks as the zoom grows. At zoom 3 it is 9/3 = 3 squared units, so the
        // pointer must move more than about 1.7 drawing units.
        if (squaredDistance(mPressX, mPressY, mCurrentX, mCurrentY) >
            kBandSquaredPixels / mView.getZoom()) {
            mBandActive = true;
            mBandStart = {mPressX, mPressY};
            mBandEnd = point;
        }
    }
    if (mBandActive)
        mBandEnd = point;
    if (mEditMode == EditZoomRectangle) {
        mCurrentX = point.x;
        mCurrentY = point.y;
        mZoomRectEnd = point;
    }

    if (pan) {
        double cx = 0;
        double cy = 0;
        // The new centre is the screen centre offset by the pointer movement, reversed, so the
        // drawing follows the pointer. Moving the anchor to the current pixel below makes each
        // move pan only by its own delta.
        mView.screenpix2draw(width() / 2.0 + mPressPixelX - pixel.x,
                             height() / 2.0 + mPressPixelY - pixel.y, &cx, &cy);
        mPressPixelX = pixel.x;
        mPressPixelY = pixel.y;
        mView.setCenter(cx, cy);
        mView.calcWin();
        initializeGL();
        update();
        emit posChanged(cx, cy);
    }
    if (mMiddleButton && mShiftKey) {
        // Measured from the press, which stays: the zoom follows the distance.
        const double dy = mPressPixelY - pixel.y;
        // Example: 100 pixels upward gives dy −100 and factor 1.5, so the zoom becomes 1.5 ×
        // mPressZoom. The same distance downward divides the press zoom by 1.5.
        const double factor = std::fabs(dy) * kDragZoomPerPixel + 1.0;
        const double zoom = dy < 0 ? mPressZoom * factor : mPressZoom / factor;
        mView.setZoom(std::clamp(zoom, CanvasZoom::kStepMin, CanvasZoom::kStepMax));
        initializeGL();
        update();
    }

    // Each move reshapes the new object at the snapped pointer with event type 3, then recomputes
    // the handles.
    if (mCreating == 1 && !mNewObject.isNull() && (isCreateShape(mEditMode) || isEditPolygon())) {
        const glm::dvec2 current = snapped(point);
        mCurrentX = current.x;
        mCurrentY = current.y;
        mNewObject->create(creationEvent(3, mCurrentX, mCurrentY));
        mView.calcSticky();
    }
    update();
    setCursorShape();
}

// Sends step 1 of whichever drag pressLeft started. Returns false when no drag is active, so
// mouseMoveEvent goes on to hover picking, panning and zooming.
bool QuarnWidget::continueDrag()
{
    if (mResizeDrag) {
        mView.editMoveResize(1, mHoverHandle, mSnapX, mSnapY);
    } else if (mRotateDrag) {
        // The rotation centre snaps; turning and shearing follow the pointer.
        if (mHoverHandle == 9)
            mView.editRotateShear(1, 9, mSnapX, mSnapY);
        else
            mView.editRotateShear(1, mHoverHandle, mMouseX, mMouseY);
    } else if (mNodeDrag) {
        double x = 0;
        double y = 0;
        mView.editMoveNode(1, mHoverNode, mNodeSnapX, mNodeSnapY, x, y);
    } else if (mHelperDrag && mHoverHelper != 0) {
        // A line removed meanwhile by another window is simply not moved.
        if (const Helper* helper = hoveredHelper()) {
            mView.setHelperPos(mHoverHelper,
                               helper->type == Helper::EHorizontal ? mSnapY : mSnapX);
            mView.setEdited(true);
        }
    } else if (mEdgeDrag && mHoverEdge != Workspace::EPickNone) {
        // Both snapped coordinates are passed, with the picked edge in mHoverEdge.
        mView.setWorkspace(mHoverEdge, mSnapX, mSnapY);
        update();
        mView.setEdited(true);
    } else {
        return false;
    }
    return true;
}

// Handles take precedence over nodes and segments, which take precedence over helpers and
// workspace edges. During a band drag or while running, helpers and edges are not picked at all,
// so a press then cannot start a helper or edge drag.
void QuarnWidget::pickHover()
{
    mHoverNode = 0;
    mHoverSegment = 0;
    mHoverHelper = 0;
    mHoverEdge = Workspace::EPickNone;
    mHoverHandle = mView.pickSticky(mMouseX, mMouseY);
    if (mEditMode == EditNodes) {
        mHoverNode = mView.pickNode(mMouseX, mMouseY);
        if (mHoverNode == 0)
            mHoverSegment = mView.pickSegment(mMouseX, mMouseY);
    }
    if (mHoverHandle != 0 || mHoverNode != 0 || mHoverSegment != 0 || mBandActive ||
        mView.runMode())
        return;
    if (const Helper* helper = mView.pickHelper(mMouseX, mMouseY))
        mHoverHelper = helper->id;
    else
        mHoverEdge = mView.pickWorkspace(mMouseX, mMouseY);
}

void QuarnWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const bool running = mView.runMode();
    const bool helperDrag = mHelperDrag && mHoverHelper != 0;
    // Resnapped here because endEditDrags ends a node drag at mNodeSnapX and mNodeSnapY.
    mView.calcSnap(mMouseX - mNodeOffsetX, mMouseY - mNodeOffsetY, mHoverHandle, mAltKey,
                   helperDrag, &mNodeSnapX, &mNodeSnapY);
    const glm::dvec2 point = drawingPoint(pixelPoint(event->position()));
    switch (event->button()) {
    case Qt::LeftButton:
        mLeftButton = false;
        if (running)
            sendMouseEvent(MouseButtonLeft, MouseRelease, mMouseX, mMouseY);
        releaseLeft(point);
        break;
    case Qt::RightButton:
        mRightButton = false;
        if (running)
            sendMouseEvent(MouseButtonRight, MouseRelease, mMouseX, mMouseY);
        break;
    case Qt::MiddleButton:
        mMiddleButton = false;
        if (running)
            sendMouseEvent(MouseButtonMiddle, MouseRelease, mMouseX, mMouseY);
        break;
    default:
        break;
    }
    // Every release ends every drag; one not ended by the left button still
    // closes its step, or a node drag would keep the View's undo locked.
    if (event->button() != Qt::LeftButton)
        endEditDrags(point);
    clearDrags();
    mLeftButton = false;
    mMiddleButton = false;
    mRightButton = false;
    update();
}

void QuarnWidget::releaseLeft(const glm::dvec2& point)
{
    if (mBandActive) {
        mCurrentX = point.x;
        mCurrentY = point.y;
        // The band selects over the rectangle from press to release; Shift and Ctrl are passed
        // through.
        mView.selectObject(mPressX, mPressY, mCurrentX, mCurrentY, mShiftKey, mCtrlKey);
    }
    if (mEditMode == EditZoomRectangle) {
        const glm::dvec2 extent = mZoomRectEnd - mZoomRectStart;
        mView.setZoom(rectangleZoom(width(), height(), extent.x, extent.y));
        // Example: corners (0,0) and (200,−100) centre the view on (100,−50).
        const glm::dvec2 centre = mZoomRectStart + extent / 2.0;
        mView.setCenter(centre.x, centre.y);
        mView.calcWin();
        mZoomRectActive = false;
        initializeGL();
        emit signalToolButton(120);
    }
    endEditDrags(point);
    if (isCreateShape(mEditMode) && mCreating == 1 && !mNewObject.isNull()) {
        mCurrentX = point.x;
        mCurrentY = point.y;
        mCreating = 0;
        // A press and release no more than 3 units apart delete the object again. Example: (0,0)
        // to (2,2) gives 8, which is deleted.
        if (squaredDistance(mPressX, mPressY, mCurrentX, mCurrentY) <= kMinCreateSquared) {
            mView.deleteObject(mNewObject);
            mNewObject = SmartPtr<Object>();
            mView.clearSelection(true);
        } else {
            // The shape ends at the raw release point, which is not snapped.
            mNewObject->create(creationEvent(2, mCurrentX, mCurrentY));
            endCreation();
            mView.notify(NotifySelection);
        }
    }
    if (isEditPolygon() && mCreating == 1 && !mNewObject.isNull()) {
        // For a polygon, the release only reports type 2 and keeps mCreating at 1. A double click,
        // or a create result of 2 in sendPolygonPoint, ends it.
        mNewObject->create(creationEvent(2, point.x, point.y));
        mView.calcSticky();
    }
}

// Sends step 2 to every drag still flagged. clearDrags must follow, or a later release or right
// press would send step 2 again.
void QuarnWidget::endEditDrags(const glm::dvec2& point)
{
    if (mResizeDrag)
        mView.editMoveResize(2, mHoverHandle, point.x, point.y);
    if (mRotateDrag)
        mView.editRotateShear(2, mHoverHandle, point.x, point.y);
    if (mNodeDrag) {
        double x = 0;
        double y = 0;
        mView.editMoveNode(2, mHoverNode, mNodeSnapX, mNodeSnapY, x, y);
    }
}

void QuarnWidget::clearDrags()
{
    mHelperDrag = false;
    mEdgeDrag = false;
    mResizeDrag = false;
    mRotateDrag = false;
    mNodeDrag = false;
    mBandActive = false;
}

void QuarnWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const bool running = mView.runMode();
    EMouseButton button = MouseButtonNone;
    switch (event->button()) {
    case Qt::LeftButton:
        button = MouseButtonLeft;
        break;
    case Qt::MiddleButton:
        button = MouseButtonMiddle;
        break;
    case Qt::RightButton:
        button = MouseButtonRight;
        break;
    default:
        return;
    }
    // The running View gets a press followed by the double click, both at the last moved position.
    if (running) {
        sendMouseEvent(button, MousePress, mMouseX, mMouseY);
        sendMouseEvent(button, MouseDoubleClick, mMouseX, mMouseY);
    }
    if (button != MouseButtonLeft)
        return;
    // Id 53 is the Properties entry of kActions.
    if (mEditMode == EditMoveResize && !running)
        emit signalToolButton(53);
    if (isEditPolygon() && mCreating == 1 && !mNewObject.isNull()) {
        const glm::dvec2 point = snapped(drawingPoint(pixelPoint(event->position())));
        mPressX = point.x;
        mPressY = point.y;
        // Type 4 finishes the polygon at the snapped double-click point.
        mNewObject->create(creationEvent(4, mPressX, mPressY));
        endCreation();
        mView.calcSticky();
        mView.notify(NotifySelection);
    }
}

} // namespace Quarn2D
