// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The canvas's pointer state machine: creation, band, locked objects, pan
// and zoom gestures, the zoom rectangle, polygons, node drags, helper-line
// drags and run-mode routing.
#include "support/CanvasInput.h"

#include "Model/Ellipse.h"
#include "Model/Helper.h"
#include "Model/Polygon.h"

#include <QLabel>
#include <QSignalSpy>

using namespace Quarn2D;
using QuarnTest::CanvasInputFixture;

namespace {

// 9.99 rounded to float and widened: the zoom that the upper step limit reaches.
constexpr double kStepMax = 9.99f;

// Adds two helpers to CanvasInputFixture's canvas, view and input calls, which take drawing
// coordinates.
class CanvasPointerTest : public CanvasInputFixture
{
protected:
    // Counts the signalToolButton calls whose first argument is 120; the tests below expect one
    // such call for each kept shape, finished polygon or zoom rectangle, and none for a discarded
    // shape.
    int created(const QSignalSpy& spy) const
    {
        int count = 0;
        for (const QList<QVariant>& call : spy)
            count += call.at(0).toInt() == 120 ? 1 : 0;
        return count;
    }

    // A line polygon through (0, 0) and (40, 0), finished with Escape.
    SmartPtr<Object> drawLine()
    {
        // Two clicks place the points, then an Escape press and release ends the polygon.
        canvas->setEditMode(EditCreatePolygonLine);
        move(0, 0);
        press(0, 0);
        release(0, 0);
        move(40, 0);
        press(40, 0);
        release(40, 0);
        key(Qt::Key_Escape, true);
        key(Qt::Key_Escape, false);
        // The view's list is walked to its end, so the newest object is returned, or a null
        // pointer if the list is empty.
        SmartPtr<Object> last;
        for (SmartPtr<Object>& object : view->objects())
            last = object;
        return last;
    }
};

TEST_F(CanvasPointerTest, ShapeWithinThreeUnitsOfItsStartIsDiscarded)
{
    struct Case
    {
        const char* name;
        TypeEdit mode;
        double length;
        bool kept;
    };
    // At zoom 10 a drawing unit is ten pixels, so the lengths are exact.
    const Case cases[] = {
        {"rectangle click", EditCreateRectangle, 0.0, false},
        {"rectangle 2.9", EditCreateRectangle, 2.9, false},
        {"rectangle 3.1", EditCreateRectangle, 3.1, true},
        {"ellipse 3.1", EditCreateEllipse, 3.1, true},
        {"text 2.9", EditCreateText, 2.9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Re-runs the fixture's setup so each case starts from a new canvas and view with no
        // objects.
        SetUp();
        setZoom(10);
        canvas->setEditMode(c.mode);
        QSignalSpy spy(canvas.get(), &QuarnWidget::signalToolButton);
        // At zoom 10 a 2.9-unit drag is 29 pixels; only lengths above 3 units keep the shape.
        drag(0, 0, c.length, 0);
        EXPECT_EQ(view->objects().size(), c.kept ? 1u : 0u);
        EXPECT_EQ(created(spy), c.kept ? 1 : 0);
        // A kept shape ends up selected; a discarded one leaves nothing selected.
        EXPECT_EQ(view->selectedObject().isNull(), !c.kept);
        // A second gesture starts a new object: the first one ended.
        drag(5, 5, 9, 5);
        // The second drag is 4 units long, above the limit, so it always adds exactly one object.
        EXPECT_EQ(view->objects().size(), c.kept ? 2u : 1u);
    }
}

TEST_F(CanvasPointerTest, ModifierKeysShapeTheCreation)
{
    struct Case
    {
        const char* name;
        Qt::Key key;
        double x, y, width, height;
    };
    // The drag runs from (13, 27) to (43, 47), 30 by 20, and x() and y() give the box's centre,
    // (28, 37) with no modifier. Alt snaps both corners to 10, giving (10, 30) to (40, 50) and
    // centre (25, 40). Ctrl makes the height equal the width, 30, so the centre y is 27 + 15 = 42.
    // Shift keeps the press as the centre and doubles both extents to 60 by 40.
    const Case cases[] = {
        {"none", Qt::Key_A, 28, 37, 30, 20},
        // The grid is off, so only Alt snaps, to the spacing of 10.
        {"Alt snaps", Qt::Key_Alt, 25, 40, 30, 20},
        {"Ctrl squares", Qt::Key_Control, 28, 42, 30, 30},
        {"Shift from the centre", Qt::Key_Shift, 13, 27, 60, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        canvas->setEditMode(EditCreateRectangle);
        // Key_A carries no modifier, so the first case is a plain drag.
        key(c.key, true);
        drag(13, 27, 43, 47);
        ASSERT_EQ(view->objects().size(), 1u);
        const Object& box = **view->objects().begin();
        EXPECT_DOUBLE_EQ(box.x(), c.x);
        EXPECT_DOUBLE_EQ(box.y(), c.y);
        EXPECT_DOUBLE_EQ(box.propertyRectangle().width, c.width);
        EXPECT_DOUBLE_EQ(box.propertyRectangle().height, c.height);
    }
}

TEST_F(CanvasPointerTest, HandleDragMovesOrResizesTheSelection)
{
    struct Case
    {
        const char* name;
        int handle;
        double x, width;
    };
    // A 20-unit drag on handle 9 moves the 40-unit square by 20; on handle 4 it widens the square
    // to 60 while its centre moves half as far, 10.
    const Case cases[] = {{"centre moves", 9, 20, 40}, {"right edge resizes", 4, 10, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SmartPtr<Object> box = QuarnTest::square(-50, 50);
        view->appendNewObject(box);
        view->calcSticky();
        // Each drag must record exactly one undo step, whatever it changes.
        const size_t steps = view->undoCount();
        // The handle's own position is used, so the press lands on it whatever the square's size.
        const glm::vec3 from = view->sticky(c.handle);
        drag(from.x, from.y, from.x + 20, from.y);
        EXPECT_DOUBLE_EQ(box->x(), -50 + c.x);
        EXPECT_DOUBLE_EQ(box->width(), c.width);
        EXPECT_EQ(view->undoCount(), steps + 1);
    }
}

TEST_F(CanvasPointerTest, LeftDoubleClickInSelectModeAsksForProperties)
{
    struct Case
    {
        const char* name;
        TypeEdit mode;
        bool running;
        bool asked;
    };
    // Only a left double-click in EditMoveResize while the view is not running emits 53; rotation
    // mode or a running view emits nothing.
    const Case cases[] = {{"select", EditMoveResize, false, true},
                          {"rotate", EditRotateShear, false, false},
                          {"running", EditMoveResize, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        canvas->setEditMode(c.mode);
        if (c.running)
            view->startView();
        QSignalSpy spy(canvas.get(), &QuarnWidget::signalToolButton);
        move(-50, 50);
        doubleClick(-50, 50);
        // A right double-click follows in every case and must emit nothing, so the count never
        // rises above one.
        mouse(QEvent::MouseButtonDblClick, at(-50, 50), Qt::RightButton, Qt::RightButton);
        ASSERT_EQ(spy.count(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(spy.first().at(0).toInt(), 53);
        }
    }
}

TEST_F(CanvasPointerTest, BandStartsOnceSquaredDistanceExceedsNineOverZoom)
{
    // At zoom 4 the threshold is 2.25; (1, 1) is 2 away squared, (1.25, 1.25) 3.125.
    for (double corner : {1.0, 1.25}) {
        SCOPED_TRACE(corner);
        SetUp();
        setZoom(4);
        move(-0.5, -0.5);
        press(-0.5, -0.5);
        // Inside either band; added after the press, so the click misses it.
        view->appendNewObject(QuarnTest::square(0, 0, 0.4));
        view->clearSelection(true);
        // The move holds the left button, so it counts as a drag; it ends at (0.5, 0.5) or at
        // (0.75, 0.75).
        move(corner - 0.5, corner - 0.5, Qt::LeftButton);
        release(corner - 0.5, corner - 0.5);
        // Only a band selects on release.
        EXPECT_EQ(view->selectedObject().isNull(), corner == 1.0);
    }
}

TEST_F(CanvasPointerTest, ClickOnLockedObjectShowsTheMessage)
{
    // Away from the workspace's edges, which a press would drag instead.
    SmartPtr<Object> box = QuarnTest::square(-50, 50);
    // Editing is disabled on this box, so a click on it shows a popup instead of selecting it.
    box->setEditEnabled(false);
    view->appendNewObject(box);
    view->clearSelection(true);
    move(-50, 50);
    press(-50, 50);
    release(-50, 50);
    // The canvas's message label is found by its object name.
    const QLabel* label = canvas->findChild<QLabel*>(QStringLiteral("popupLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(),
              QStringLiteral("Object locked ! For editing \nunlock it in the object browser"));
    EXPECT_TRUE(view->selectedObject().isNull());
}

TEST_F(CanvasPointerTest, ShiftMiddleDragZoomsFromThePress)
{
    struct Case
    {
        const char* name;
        double dy;
        double zoom;
    };
    // 200 pixels up gives zoom 2 and 200 down gives 0.5; 2000 up is held at kStepMax.
    const Case cases[] = {
        {"200 up", 200, 2.0}, {"200 down", -200, 0.5}, {"2000 up", 2000, kStepMax}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        key(Qt::Key_Shift, true);
        QSignalSpy pan(canvas.get(), &QuarnWidget::posChanged);
        const QPointF from = at(0, 0);
        // With Shift held, the middle drag zooms instead of panning.
        mouse(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
        // A first step halfway shows that the zoom is measured from the
        // press, not from the last move.
        mouse(QEvent::MouseMove, from - QPointF(0, c.dy / 2), Qt::NoButton, Qt::MiddleButton);
        mouse(QEvent::MouseMove, from - QPointF(0, c.dy), Qt::NoButton, Qt::MiddleButton);
        EXPECT_DOUBLE_EQ(view->getZoom(), c.zoom);
        // No posChanged is emitted: the zoom keeps the centre.
        EXPECT_EQ(pan.count(), 0);
    }
}

TEST_F(CanvasPointerTest, MiddleDragKeepsTheDrawingPointUnderThePointer)
{
    setZoom(2);
    QSignalSpy pan(canvas.get(), &QuarnWidget::posChanged);
    const QPointF from = at(10, 10);
    const QPointF to = from + QPointF(30, -20);
    mouse(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
    mouse(QEvent::MouseMove, from + QPointF(10, 0), Qt::NoButton, Qt::MiddleButton);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::MiddleButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
    // At zoom 2 a move of 30 pixels right and 20 up shifts the centre by 30 / 2 = 15 left and 20 /
    // 2 = 10 down, so the drawing point under the press is again under the pointer.
    EXPECT_EQ(at(10, 10), to);
    // One posChanged per move, and the last one carries the final centre.
    ASSERT_EQ(pan.count(), 2);
    EXPECT_DOUBLE_EQ(pan.last().at(0).toDouble(), view->getCenterX());
    EXPECT_DOUBLE_EQ(pan.last().at(1).toDouble(), view->getCenterY());
    EXPECT_DOUBLE_EQ(view->getCenterX(), -15.0);
    EXPECT_DOUBLE_EQ(view->getCenterY(), -10.0);
}

TEST_F(CanvasPointerTest, ZoomRectangleFitsTheWindowAndReports)
{
    struct Case
    {
        const char* name;
        double x0, y0, x1, y1;
        double zoom, cx, cy;
    };
    // The 100 × 25 unit drag is fitted to the window at zoom 2 about its middle, (60, 32.5).
    const Case cases[] = {
        {"drag", 10, 20, 110, 45, 2.0, 60, 32.5},
        // A click without a move zooms about itself, not towards the corner
        // that the drag's last move left.
        {"click", 30, -40, 30, -40, kStepMax, 30, -40},
    };
    // All cases share one canvas; each resets the zoom and centre and recomputes the window before
    // its gesture.
    canvas->setEditMode(EditZoomRectangle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setZoom(1);
        view->setCenter(0, 0);
        view->calcWin();
        QSignalSpy spy(canvas.get(), &QuarnWidget::signalToolButton);
        if (c.x0 == c.x1 && c.y0 == c.y1) {
            press(c.x0, c.y0);
            release(c.x0, c.y0);
        } else {
            drag(c.x0, c.y0, c.x1, c.y1);
        }
        EXPECT_DOUBLE_EQ(view->getZoom(), c.zoom);
        EXPECT_DOUBLE_EQ(view->getCenterX(), c.cx);
        EXPECT_DOUBLE_EQ(view->getCenterY(), c.cy);
        // Each gesture, drag or click, emits exactly one signalToolButton call with 120.
        EXPECT_EQ(created(spy), 1);
    }
}

TEST_F(CanvasPointerTest, PolygonEndsOnceWithItsPoints)
{
    struct Case
    {
        const char* name;
        TypeEdit mode;
        int finish; // 0 double click, 1 Escape, 2 the second press
    };
    const Case cases[] = {
        {"double click", EditCreatePolygonLine, 0},
        {"Escape", EditCreatePolygonFilled, 1},
        {"two-point line", EditCreatePolygonTwoPoint, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        canvas->setEditMode(c.mode);
        QSignalSpy spy(canvas.get(), &QuarnWidget::signalToolButton);
        move(0, 0);
        press(0, 0);
        release(0, 0);
        // Moves without a press only move the rubber line and add no point, so the polygon ends
        // with two points that are 50 and 20 apart.
        move(40, 10);
        move(50, 20);
        if (c.finish == 0) {
            doubleClick(50, 20);
        } else if (c.finish == 1) {
            press(50, 20);
            release(50, 20);
            key(Qt::Key_Escape, true);
        } else {
            // In the two-point mode the second press both places the end point and finishes the
            // polygon.
            press(50, 20);
        }
        EXPECT_EQ(created(spy), 1);
        // Neither a second Escape nor the final release adds an end.
        key(Qt::Key_Escape, true);
        release(50, 20);
        EXPECT_EQ(created(spy), 1);
        ASSERT_EQ(view->objects().size(), 1u);
        const PropertyPolygon polygon = (*view->objects().begin())->propertyPolygon();
        ASSERT_EQ(polygon.points.size(), 2u);
        const glm::vec3 span = polygon.points[1].position - polygon.points[0].position;
        EXPECT_FLOAT_EQ(span.x, 50.0f);
        EXPECT_FLOAT_EQ(span.y, 20.0f);
    }
}

TEST_F(CanvasPointerTest, CreationWhileRunningSurvivesTheStop)
{
    // Objects made while the view runs must still be in the list after stopView.
    view->startView();
    canvas->setEditMode(EditCreateRectangle);
    QSignalSpy spy(canvas.get(), &QuarnWidget::signalToolButton);
    drag(0, 0, 20, 20);
    EXPECT_EQ(view->objects().size(), 1u);
    EXPECT_EQ(created(spy), 1);

    canvas->setEditMode(EditCreateEllipse);
    drag(50, 50, 80, 70);
    SmartPtr<Object> line = drawLine();
    ASSERT_EQ(view->objects().size(), 3u);
    view->stopView();

    auto it = view->objects().begin();
    ++it;
    // The second object, the ellipse, keeps a full arc from 0 to 360 degrees.
    const PropertyEllipse ellipse = (*it)->propertyEllipse();
    EXPECT_DOUBLE_EQ(ellipse.a1, 0.0);
    EXPECT_DOUBLE_EQ(ellipse.a2, 360.0);
    EXPECT_EQ((*++it)->propertyPolygon().points.size(), 2u);
}

TEST_F(CanvasPointerTest, NodeDragEndedOtherwiseLeavesUndoWorking)
{
    struct Case
    {
        const char* name;
        bool menu;
    };
    const Case cases[] = {{"middle click", false}, {"right press opening the menu", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_FALSE(drawLine().isNull());
        canvas->setEditMode(EditNodes);
        move(40, 0);
        press(40, 0);
        // Two moves with the left button held drag the second node from (40, 0) to (50, 10); undo
        // is locked while the drag lasts.
        move(45, 5, Qt::LeftButton);
        move(50, 10, Qt::LeftButton);
        ASSERT_TRUE(view->undoLocked());
        if (c.menu) {
            // A right press opens the object menu, which is recorded by name, and must end the
            // drag just as a middle click does.
            EXPECT_EQ(withMenu([this] { press(50, 10, Qt::RightButton); }, 0), "objectMenu");
        } else {
            press(50, 10, Qt::MiddleButton);
            release(50, 10, Qt::MiddleButton);
        }
        EXPECT_FALSE(view->undoLocked());
        const PropertyPolygon polygon = (*view->objects().begin())->propertyPolygon();
        const glm::vec3 span = polygon.points[1].position - polygon.points[0].position;
        EXPECT_FLOAT_EQ(span.x, 50.0f);
        EXPECT_FLOAT_EQ(span.y, 10.0f);
        // The left release arrives late, outside the drag: nothing moves.
        release(60, 10);
        const size_t steps = view->undoCount();
        key(Qt::Key_Control, true);
        key(Qt::Key_Right, true);
        // Ctrl+Right then records one new undo step whose text contains "Edit", which shows that
        // undo was unlocked for good.
        EXPECT_EQ(view->undoCount(), steps + 1);
        EXPECT_NE(view->getUndoText().find("Edit"), std::string::npos);
    }
}

TEST_F(CanvasPointerTest, HelperLineIsDraggedByIdAndNeverThroughAStaleOne)
{
    view->addVerticalHelper(20);
    // The id is read before the drag; the canvas drags the helper that has this id.
    const uint32_t id = view->helpers().front().id;
    move(20, 0);
    press(20, 0);
    move(35, 0, Qt::LeftButton);
    EXPECT_FLOAT_EQ(view->helpers().front().position, 35.0f);
    // Dragging a helper marks the document as edited.
    EXPECT_TRUE(view->edited());
    release(35, 0);

    // Another window replaces the line between two moves.
    move(35, 0);
    press(35, 0);
    // Between the press and the move, the helper is removed and a new one is added; a drag kept by
    // id finds no helper and leaves the new one at -60.
    view->removeHelper(id);
    view->addHorizontalHelper(-60);
    move(50, 0, Qt::LeftButton);
    release(50, 0);
    ASSERT_EQ(view->helpers().size(), 1u);
    EXPECT_FLOAT_EQ(view->helpers().front().position, -60.0f);
}

TEST_F(CanvasPointerTest, WorkspaceEdgeDragMovesThatEdge)
{
    const Workspace& workspace = view->data()->mWorkspace;
    // The right edge is x plus width; pressing on it and moving 40 units right must move that edge
    // by 40.
    const double right = workspace.x() + workspace.width();
    move(right, 50);
    press(right, 50);
    move(right + 40, 60, Qt::LeftButton);
    release(right + 40, 60);
    EXPECT_DOUBLE_EQ(workspace.x() + workspace.width(), right + 40);
    EXPECT_TRUE(view->edited());
}

TEST_F(CanvasPointerTest, RunModeRoutesPointerEventsToTheView)
{
    using E = QuarnTest::RecordingCanvas::RunEvent;
    // Once the view runs, the canvas forwards every press, move, release and double-click to it as
    // RunEvent records instead of handling its own gestures, and no menu opens.
    view->startView();
    move(10, 20);
    const std::string menu = withMenu(
        [this] {
            press(10, 20, Qt::RightButton);
            move(11, 20, Qt::RightButton);
            release(11, 20, Qt::RightButton);
            press(11, 20, Qt::MiddleButton);
            move(12, 20, Qt::MiddleButton);
            release(12, 20, Qt::MiddleButton);
            press(12, 20);
            move(13, 20, Qt::LeftButton);
            release(13, 20);
            mouse(QEvent::MouseButtonDblClick, at(13, 20), Qt::LeftButton, Qt::LeftButton);
        },
        0);
    EXPECT_EQ(menu, "");
    // The first move has no button and is recorded with the right-button value; a double-click
    // shows up as a press followed by a double-click event at the same point.
    const std::vector<E> expected = {
        {MouseButtonRight, MouseMoveNoButton, 10, 20}, {MouseButtonRight, MousePress, 10, 20},
        {MouseButtonRight, MouseMove, 11, 20},         {MouseButtonRight, MouseRelease, 11, 20},
        {MouseButtonMiddle, MousePress, 11, 20},       {MouseButtonMiddle, MouseMove, 12, 20},
        {MouseButtonMiddle, MouseRelease, 12, 20},     {MouseButtonLeft, MousePress, 12, 20},
        {MouseButtonLeft, MouseMove, 13, 20},          {MouseButtonLeft, MouseRelease, 13, 20},
        {MouseButtonLeft, MousePress, 13, 20},         {MouseButtonLeft, MouseDoubleClick, 13, 20},
    };
    const std::vector<E>& got = canvas->runEvents;
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].button, expected[i].button);
        EXPECT_EQ(got[i].action, expected[i].action);
        EXPECT_DOUBLE_EQ(got[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(got[i].y, expected[i].y);
    }
}

} // namespace
