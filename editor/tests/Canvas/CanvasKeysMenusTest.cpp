// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The canvas's keys, wheel, cursors and context menus.
#include "support/CanvasInput.h"

#include "Model/Helper.h"

#include <QSignalSpy>
#include <QTest>

using namespace Quarn2D;
using QuarnTest::CanvasInputFixture;

namespace {

class CanvasKeysMenusTest : public CanvasInputFixture
{
protected:
    // A selected 40 x 40 square centred on the origin.
    SmartPtr<Object> selectedSquare()
    {
        // The new object ends up selected, as the nudge and cursor cases need. calcSticky is
        // called so that view->sticky gives this square's handles.
        SmartPtr<Object> box = QuarnTest::square(0, 0);
        view->appendNewObject(box);
        view->calcSticky();
        return box;
    }
};

TEST_F(CanvasKeysMenusTest, ArrowKeysNudgeTheSelection)
{
    struct Case
    {
        const char* name;
        double zoom;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double dx, dy;
    };
    // Moves are in drawing units. A plain arrow moves one screen pixel (1/zoom, so 0.25 at zoom
    // 4). Ctrl moves 1 at any zoom. Shift moves 5 pixels (2.5 at zoom 2), and Ctrl+Shift moves 5.
    // Down is negative y.
    const Case cases[] = {
        {"Ctrl+Right at 0.5", 0.5, Qt::Key_Right, Qt::ControlModifier, 1, 0},
        {"Ctrl+Right at 4", 4, Qt::Key_Right, Qt::ControlModifier, 1, 0},
        {"Right at 4", 4, Qt::Key_Right, Qt::NoModifier, 0.25, 0},
        {"Shift+Down at 2", 2, Qt::Key_Down, Qt::ShiftModifier, 0, -2.5},
        {"Ctrl+Shift+Up", 3, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, 0, 5},
        {"Left at 1", 1, Qt::Key_Left, Qt::NoModifier, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is run again for each case, so every case starts from a fresh canvas and view.
        SetUp();
        setZoom(c.zoom);
        SmartPtr<Object> box = selectedSquare();
        // QTest presses and releases the modifier keys around the key.
        QTest::keyClick(canvas.get(), c.key, c.modifiers);
        EXPECT_NEAR(box->x(), c.dx, 1e-9);
        EXPECT_NEAR(box->y(), c.dy, 1e-9);
    }

    // Without a selection nothing is recorded as changed.
    SetUp();
    view->appendNewObject(QuarnTest::square(0, 0));
    view->clearSelection(true);
    view->setEdited(false);
    // With nothing selected, an arrow adds no undo step and edited stays false.
    const size_t steps = view->undoCount();
    QTest::keyClick(canvas.get(), Qt::Key_Right);
    EXPECT_EQ(view->undoCount(), steps);
    EXPECT_FALSE(view->edited());
}

TEST_F(CanvasKeysMenusTest, ModifierKeysReachTheViewUntilReleased)
{
    struct Case
    {
        Qt::Key key;
        // This points to the View getter that should report the key while it is held.
        bool (View::*flag)() const;
    };
    const Case cases[] = {{Qt::Key_Shift, &View::shiftKey},
                          {Qt::Key_Control, &View::ctrlKey},
                          {Qt::Key_Alt, &View::altKey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        key(c.key, true);
        EXPECT_TRUE((view->*c.flag)());
        key(c.key, false);
        EXPECT_FALSE((view->*c.flag)());
    }
}

TEST_F(CanvasKeysMenusTest, WheelZoomsAboutThePointer)
{
    struct Case
    {
        const char* name;
        double zoom;
        int delta;
        double expected;
        double free; // the zoom the centre moved for
    };
    // Each notch scales the zoom by 1.1 forward or by 1/1.1 backward, so 2 becomes about 1.818,
    // and a zero delta counts as backward. At 99 the product 108.9 is cut to the top zoom, but the
    // centre still moves as if for 108.9.
    const Case cases[] = {
        {"forward", 1, 120, 1.1, 1.1},
        {"backward", 2, -120, 2 * 0.9090909090909091, 2 * 0.9090909090909091},
        {"no vertical delta zooms out", 2, 0, 2 * 0.9090909090909091, 2 * 0.9090909090909091},
        {"clamped at the top", 99, 120, 99.98999786376953, 108.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setZoom(c.zoom);
        view->setCenter(5, -3);
        view->calcWin();
        const double px = 30;
        const double py = 20;
        // Rounded to pixels, so the point is what the event carries.
        const QPointF position = at(px, py);
        double x = 0;
        double y = 0;
        // screenpix2draw counts y from the bottom, hence the flip with the canvas height. It gives
        // the drawing point under the pointer before the wheel turns.
        view->screenpix2draw(position.x(), canvas->height() - position.y(), &x, &y);
        wheel(px, py, c.delta);
        EXPECT_DOUBLE_EQ(view->getZoom(), c.expected);
        // The point stays under the pointer at the zoom the centre moved for.
        const double ratio = c.zoom / c.free;
        EXPECT_NEAR(view->getCenterX(), x - (x - 5) * ratio, 1e-9);
        EXPECT_NEAR(view->getCenterY(), y - (y + 3) * ratio, 1e-9);
    }
}

TEST_F(CanvasKeysMenusTest, CursorFollowsModeAndWhatIsUnderThePointer)
{
    struct Case
    {
        const char* name;
        TypeEdit mode;
        int handle; // 0 none
        Qt::CursorShape shape;
    };
    // Handles are numbered 1 to 9. In rotate mode the corner diagonals are the reverse of move
    // mode, and edges 6 and 8 show the perpendicular cursor. Creation and zoom modes show the
    // cross whatever is under the pointer.
    const Case cases[] = {
        {"move: corner 1", EditMoveResize, 1, Qt::SizeFDiagCursor},
        {"move: corner 3", EditMoveResize, 3, Qt::SizeBDiagCursor},
        {"move: top", EditMoveResize, 2, Qt::SizeVerCursor},
        {"move: right", EditMoveResize, 4, Qt::SizeHorCursor},
        {"move: centre", EditMoveResize, 9, Qt::SizeAllCursor},
        {"rotate: corner 1", EditRotateShear, 1, Qt::SizeBDiagCursor},
        {"rotate: corner 7", EditRotateShear, 7, Qt::SizeFDiagCursor},
        {"rotate: bottom", EditRotateShear, 6, Qt::SizeHorCursor},
        {"rotate: left", EditRotateShear, 8, Qt::SizeVerCursor},
        {"move: nothing", EditMoveResize, 0, Qt::ArrowCursor},
        {"nodes", EditNodes, 9, Qt::BitmapCursor},
        {"ellipse over a handle", EditCreateEllipse, 1, Qt::CrossCursor},
        {"rectangle", EditCreateRectangle, 9, Qt::CrossCursor},
        {"text", EditCreateText, 0, Qt::CrossCursor},
        {"zoom rectangle", EditZoomRectangle, 4, Qt::CrossCursor},
    };
    // The square is placed once. Only the mode and the pointer position change between cases.
    selectedSquare();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->setEditMode(c.mode);
        // Handle 0 sends the pointer to (-80, -80), away from the square.
        const glm::vec3 handle = c.handle ? view->sticky(c.handle) : glm::vec3(-80, -80, 0);
        move(handle.x, handle.y);
        EXPECT_EQ(canvas->cursor().shape(), c.shape);
    }
}

TEST_F(CanvasKeysMenusTest, CursorOverHelperLinesAndWorkspaceEdges)
{
    struct Case
    {
        const char* name;
        double x, y;
        Qt::CursorShape shape;
    };
    // The helper lines lie at y = -50 and x = -70. The edge cases probe the workspace borders at x
    // = 0 and y = 0.
    view->addHorizontalHelper(-50);
    view->addVerticalHelper(-70);
    const Case cases[] = {
        {"horizontal helper", -20, -50, Qt::SplitVCursor},
        {"vertical helper", -70, -20, Qt::SplitHCursor},
        {"left edge", 0, 50, Qt::SplitHCursor},
        {"bottom edge", 50, 0, Qt::SplitVCursor},
        {"inside", 50, 50, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        move(c.x, c.y);
        EXPECT_EQ(canvas->cursor().shape(), c.shape);
        // A key event sets the shape again, from the same hover state.
        key(Qt::Key_A, true);
        EXPECT_EQ(canvas->cursor().shape(), c.shape);
    }
}

TEST_F(CanvasKeysMenusTest, RightPressOpensTheMenuOfTheSelection)
{
    view->addVerticalHelper(500);
    move(-60, 60);
    // With nothing selected, over empty space, the helper menu opens. withMenu returns the name of
    // the menu that appeared.
    EXPECT_EQ(withMenu([this] { press(-60, 60, Qt::RightButton); }, 0), "helperMenu");
    release(-60, 60, Qt::RightButton);

    selectedSquare();
    // Far from the object: any selection gives the object menu.
    EXPECT_EQ(withMenu([this] { press(-90, 90, Qt::RightButton); }, 0), "objectMenu");
}

TEST_F(CanvasKeysMenusTest, HelperEntriesActOnTheLinesUnsnapped)
{
    // Grid alignment is on, so the checks show that the helper entries place lines at the exact
    // pointer position, not at a snapped one.
    view->data()->mWorkspace.setAlignGrid(true);
    setZoom(2);
    move(13.5, -21.5);
    withMenu([this] { press(13.5, -21.5, Qt::RightButton); }, 128);
    // Entry 128 adds a vertical line through the pointer's x, and 129 a horizontal one through its
    // y. They are listed in the order they were added.
    withMenu([this] { press(13.5, -21.5, Qt::RightButton); }, 129);
    const std::list<Helper> helpers = view->helpers();
    ASSERT_EQ(helpers.size(), 2u);
    EXPECT_EQ(helpers.front().type, Helper::EVertical);
    EXPECT_EQ(helpers.front().position, 13.5f);
    EXPECT_EQ(helpers.back().type, Helper::EHorizontal);
    EXPECT_EQ(helpers.back().position, -21.5f);

    // Over the vertical line "Delete Helper" removes it.
    move(13.5, 40);
    // The pointer now lies on the vertical line at x = 13.5, so entry 130 removes that line and
    // keeps the horizontal one.
    withMenu([this] { press(13.5, 40, Qt::RightButton); }, 130);
    ASSERT_EQ(view->helpers().size(), 1u);
    EXPECT_EQ(view->helpers().front().type, Helper::EHorizontal);
}

TEST_F(CanvasKeysMenusTest, DeleteHelperAwayFromLinesOrAfterTheyWentKeepsTheList)
{
    view->addVerticalHelper(10);
    // Nothing under the pointer: nothing removed, still an edit.
    move(60, 60);
    withMenu([this] { press(60, 60, Qt::RightButton); }, 130);
    EXPECT_EQ(view->helpers().size(), 1u);
    EXPECT_TRUE(view->edited());

    // The hovered line is replaced by another window before the menu.
    move(10, 60);
    view->clearHelper();
    view->addVerticalHelper(10);
    // The line the canvas noted under the pointer no longer exists when entry 130 runs, so the
    // newly added line is kept.
    withMenu([this] { press(10, 60, Qt::RightButton); }, 130);
    EXPECT_EQ(view->helpers().size(), 1u);
}

TEST_F(CanvasKeysMenusTest, OtherEntriesAreSentOnAndMarkTheViewEdited)
{
    selectedSquare();
    // These are entries outside the helper menu. Each pick emits signalToolButton once, with the
    // id as its first argument.
    for (int id : {5, 53, 70, 87}) {
        SCOPED_TRACE(id);
        view->setEdited(false);
        // A new spy is made for each id, so each count starts at zero.
        QSignalSpy spy(canvas.get(), &QuarnWidget::signalToolButton);
        withMenu([this] { press(0, 0, Qt::RightButton); }, id);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.first().at(0).toInt(), id);
        EXPECT_TRUE(view->edited());
    }
    // None of these entries adds a helper line.
    EXPECT_EQ(view->helpers().size(), 0u);
}

TEST_F(CanvasKeysMenusTest, MenusHoldTheirEntriesInOrder)
{
    // Ids top to bottom, 0 a separator, a negative number a submenu of that
    // many entries that follow.
    const auto layout = [](QMenu* menu) {
        std::vector<int> ids;
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                // Submenus are flattened: their negative size comes before their entries, e.g. -4
                // followed by 16, 17, 20 and 21.
                ids.push_back(-static_cast<int>(action->menu()->actions().size()));
                for (QAction* entry : action->menu()->actions())
                    ids.push_back(entry->data().toInt());
            } else {
                ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
            }
            // No entry may be checkable or carry a shortcut.
            EXPECT_FALSE(action->isCheckable());
            EXPECT_TRUE(action->shortcut().isEmpty());
        }
        return ids;
    };
    QMenu* helper = canvas->findChild<QMenu*>(QStringLiteral("helperMenu"));
    QMenu* object = canvas->findChild<QMenu*>(QStringLiteral("objectMenu"));
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(layout(helper), (std::vector<int>{128, 129, 130, 0}));
    EXPECT_EQ(layout(object),
              (std::vector<int>{53, 55, 56, 0, 11, 9, 5, 6, 0, 10, 18, 19, 0, 24, 132,
                                -4, 16, 17, 20, 21, -2, 22, 23, -6, 71, 72, 73, 74, 75, 76,
                                -9, 87, 79, 80, 81, 82, 83, 84, 85, 86, -3, 101, 102, 103,
                                -3, 63, 64, 65, -2, 66, 67, -3, 68, 69, 70}));
    QStringList titles;
    for (QAction* action : object->actions())
        if (action->menu())
            titles << action->text();
    // Eight submenu titles are listed, one for each negative marker in the layout above.
    EXPECT_EQ(titles, (QStringList{"Arrange Objects", "Group Objects", "Align", "Distribute",
                                   "Size", "Scale", "Mirror", "Rotate"}));
}

} // namespace
