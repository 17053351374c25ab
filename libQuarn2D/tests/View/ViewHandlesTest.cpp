// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Group.h"
#include "Foundation/Observer.h"
#include "Model/Rectangle.h"
#include "View/View.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnTest::TestObject;

namespace {

// Observer that appends each notification code it receives, in order, so a test can compare the
// exact sequence a View sends.
struct Recorder : Observer
{
    void update(Model*, int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// Builds a TestObject with setBox. The later expectations show x and y are the centre: box(0, 0,
// 10, 10) spans -5..5 on both axes.
SmartPtr<Object> box(double x, double y, double width, double height)
{
    TestObject* object = new TestObject;
    object->setBox(x, y, width, height);
    return SmartPtr<Object>(object);
}

// A rectangle without a line spanning (x0, y0) to (x1, y1).
SmartPtr<Object> rectangle(double x0, double y0, double x1, double y1)
{
    // The centre is taken from the two corners and the size from their differences, so
    // rectangle(0, 0, 100, 50) gets size 100 by 50 and centre (50, 25). calcVertexList runs last,
    // after the size and place are both set.
    Rectangle* r = new Rectangle;
    PropertyLine line;
    line.setLineType(PropertyLine::LineNone);
    r->setPropertyLine(line);
    PropertyRectangle size;
    size.width = x1 - x0;
    size.height = y1 - y0;
    r->setPropertyRectangle(size);
    PropertyObject place;
    place.x = (x0 + x1) / 2.0;
    place.y = (y0 + y1) / 2.0;
    place.setChangedProp(PropertyObject::ChangedX | PropertyObject::ChangedY);
    r->setPropertyObject(place);
    r->calcVertexList();
    return SmartPtr<Object>(r);
}

// Snapping with only the given switches on; no objects, no helpers.
struct SnapView
{
    // Sets the alignment switches and snap spacing on this view's own workspace, with a default
    // spacing of 10 units.
    SnapView(bool grid, bool helper, bool object, double space = 10.0)
    {
        Workspace& w = view.data()->mWorkspace;
        w.setAlignGrid(grid);
        w.setAlignHelper(helper);
        w.setAlignObject(object);
        w.setSnapSpace(space);
    }
    // Both outputs start at -1, so a coordinate that calcSnap leaves unwritten shows up as -1
    // instead of passing by chance.
    glm::dvec2 snap(double x, double y, int handle = 0, bool invert = false, bool noHelpers = false)
    {
        glm::dvec2 out(-1.0);
        view.calcSnap(x, y, handle, invert, noHelpers, &out.x, &out.y);
        return out;
    }
    View view;
};

} // namespace

// Selecting one rectangle sends the selection notification and then the sticky one, and lays out
// ten handles around its bounds.
TEST(ViewHandlesTest, HandlesOfOneRectangleAndTheirHitTest)
{
    View view;
    SmartPtr<Object> r = rectangle(0, 0, 100, 50);
    view.objects().append(r);
    Recorder recorder;
    view.attach(&recorder);
    view.selectObject(r, true);
    EXPECT_TRUE(view.showSticky());
    EXPECT_EQ(recorder.codes, (std::vector<int>{NotifySelection, NotifySticky}));

    // The table fixes the handle order. Handles 0 and 7 both sit on the lower left corner, 1 to 8
    // run clockwise from the upper left corner, and 9 is the centre.
    const glm::vec2 expected[10] = {{0, 0},    {0, 50},  {50, 50}, {100, 50}, {100, 25},
                                    {100, 0},  {50, 0},  {0, 0},   {0, 25},   {50, 25}};
    for (unsigned k = 0; k < 10; ++k) {
        SCOPED_TRACE("handle " + std::to_string(k));
        EXPECT_FLOAT_EQ(view.sticky(k).x, expected[k].x);
        EXPECT_FLOAT_EQ(view.sticky(k).y, expected[k].y);
    }
    // The selection position reports the centre (50, 25), not a corner; width and height are the
    // full size.
    EXPECT_DOUBLE_EQ(view.getSelectionX(), 50.0);
    EXPECT_DOUBLE_EQ(view.getSelectionY(), 25.0);
    EXPECT_DOUBLE_EQ(view.getSelectionWidth(), 100.0);
    EXPECT_DOUBLE_EQ(view.getSelectionHeight(), 50.0);

    // 8 pixels at zoom 2 are 4 units, tested strictly.
    view.setZoom(2.0);
    // Handle 4 sits at (100, 25). 103.9 is under 4 units away and hits, while 104 is exactly 4
    // away and misses. A miss returns 0, the same value as handle 0, and sets pickedSticky to 0.
    EXPECT_EQ(view.pickSticky(103.9, 25.0), 4);
    EXPECT_EQ(view.pickedSticky(), 4);
    EXPECT_EQ(view.pickSticky(104.0, 25.0), 0);
    EXPECT_EQ(view.pickedSticky(), 0);
    // (-3, 53) is 3 units from handle 1 at (0, 50) on each axis, which is inside the tolerance.
    EXPECT_EQ(view.pickSticky(-3.0, 53.0), 1);

    // Nothing selected: no hit and the last one stays.
    view.clearSelection(false);
    // With no selection, pickSticky returns 0 without touching pickedSticky, which keeps 1 from
    // the last hit. The handle positions are not recomputed, but the selection position drops to
    // 0.
    EXPECT_FALSE(view.showSticky());
    EXPECT_EQ(view.pickSticky(50.0, 25.0), 0);
    EXPECT_EQ(view.pickedSticky(), 1);
    EXPECT_FLOAT_EQ(view.sticky(9).x, 50.0f); // old handles kept
    EXPECT_DOUBLE_EQ(view.getSelectionX(), 0.0);
    view.detach(&recorder);
}

// At zoom 1 the tolerance is 8 units, so every handle of this 4 by 4 box (spanning -2..2) is in
// reach of (0, 0), yet the centre is chosen. At (0, 9) the centre is 9 away and misses, so the top
// middle handle at (0, 2), 7 away, wins.
TEST(ViewHandlesTest, OnASmallSelectionTheCentreWinsThenTheEdges)
{
    View view;
    SmartPtr<Object> small = box(0, 0, 4, 4);
    view.objects().append(small);
    view.selectObject(small, true);
    EXPECT_EQ(view.pickSticky(0.0, 0.0), 9);
    EXPECT_EQ(view.pickSticky(2.0, 2.5), 9);
    EXPECT_EQ(view.pickSticky(0.0, 9.0), 2);
    EXPECT_EQ(view.pickSticky(9.0, 9.0), 3);
}

TEST(ViewHandlesTest, BoxCoversSelectedTopLevelObjectsOnly)
{
    View view;
    SmartPtr<Object> a = box(0, 0, 10, 10);
    SmartPtr<Object> b = box(100, 50, 20, 40);
    SmartPtr<Object> child = box(500, 500, 10, 10);
    SmartPtr<Object> g(new Group);
    g->objects().append(child);
    for (const SmartPtr<Object>& o : {a, b, g})
        view.objects().append(o);

    view.selectObject(a, true);
    view.selectObject(b, true);
    view.selectObject(child, true);
    EXPECT_FLOAT_EQ(view.sticky(1).x, -5.0f);
    EXPECT_FLOAT_EQ(view.sticky(1).y, 70.0f);
    EXPECT_FLOAT_EQ(view.sticky(5).x, 110.0f);
    EXPECT_FLOAT_EQ(view.sticky(5).y, -5.0f);
    EXPECT_FLOAT_EQ(view.sticky(9).x, 52.5f);
    EXPECT_FLOAT_EQ(view.sticky(9).y, 32.5f);

    // A selected child of an unselected group alone shows no handles.
    view.selectObject(a, false);
    view.selectObject(b, false);
    EXPECT_FALSE(view.showSticky());
    EXPECT_EQ(view.getSelectionText(), "Selection of 1 Test");
}

// Helpers keep insertion order and get distinct ids. A copy of the list is taken here; pickHelper
// returns a pointer into the view's own list.
TEST(ViewHandlesTest, HelperLinesAreAddedPickedMovedAndRemoved)
{
    View view;
    view.addVerticalHelper(10.0);
    view.addHorizontalHelper(20.0);
    view.addVerticalHelper(12.0);
    std::list<Helper> list = view.helpers();
    ASSERT_EQ(list.size(), 3u);
    const unsigned first = list.front().id;
    const unsigned last = list.back().id;
    EXPECT_EQ(list.front().type, Helper::EVertical);
    EXPECT_NE(first, last);

    // 5 pixels at zoom 1; the first in list order wins.
    Helper* hit = view.pickHelper(14.0, 500.0);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->id, first);
    EXPECT_EQ(view.pickHelper(16.5, 500.0)->id, last);
    EXPECT_EQ(view.pickHelper(17.0, 500.0), nullptr);
    // At (16.5, 24.9) the vertical line at 12 is 4.5 away and the horizontal line at 20 is 4.9
    // away. The horizontal one is returned because it comes earlier in the list.
    EXPECT_EQ(view.pickHelper(16.5, 24.9)->type, Helper::EHorizontal);
    EXPECT_EQ(view.pickHelper(300.0, 16.0)->type, Helper::EHorizontal);
    EXPECT_EQ(view.pickHelper(300.0, 15.0), nullptr);
    // At zoom 10 the tolerance shrinks to 0.5 units: 10.6 misses and 10.4 hits.
    view.setZoom(10.0);
    EXPECT_EQ(view.pickHelper(10.6, 500.0), nullptr);
    EXPECT_EQ(view.pickHelper(10.4, 500.0)->id, first);
    view.setZoom(1.0);

    // setHelperPos looks the helper up by id and moves the front element.
    view.setHelperPos(first, 200.5);
    EXPECT_FLOAT_EQ(view.helpers().front().position, 200.5f);
    // hit still points into the view's list, so removing by pointer matches by address. The copy
    // below has a different address and removes nothing.
    view.removeHelper(hit); // by address: the same element
    EXPECT_EQ(view.helpers().size(), 2u);
    Helper copy = view.helpers().back();
    view.removeHelper(&copy); // a copy is not an element
    EXPECT_EQ(view.helpers().size(), 2u);
    // Removing by an id that is already gone does nothing.
    view.removeHelper(last);
    view.removeHelper(last);
    ASSERT_EQ(view.helpers().size(), 1u);
    EXPECT_EQ(view.helpers().front().type, Helper::EHorizontal);
    view.clearHelper();
    EXPECT_TRUE(view.helpers().empty());
}

// A view loaded on a group's content reads and writes the parent view's helper lines, not its own.
TEST(ViewHandlesTest, GroupContentViewEditsTheParentsHelperLines)
{
    View parent;
    SmartPtr<Object> g(new Group);
    parent.objects().append(g);
    View content;
    ASSERT_TRUE(content.loadView(&parent, g));
    content.addHorizontalHelper(7.0);
    EXPECT_EQ(parent.helpers().size(), 1u);
    EXPECT_NE(parent.pickHelper(0.0, 7.0), nullptr);
}

// The workspace spans x 0..300 and y 0..200, with y growing towards the top edge.
TEST(ViewHandlesTest, WorkspaceEdgesArePickedAndDragged)
{
    View view;
    Workspace& w = view.data()->mWorkspace;
    w.setX(0);
    w.setY(0);
    w.setWidth(300);
    w.setHeight(200);
    struct Pick
    {
        const char* name;
        double x, y;
        Workspace::EPickType result;
    };
    // The edge tolerance at zoom 1 is under 3 units: 2.9 hits and -3 misses. A corner goes to the
    // horizontal edge. (-2, 0) lies past the bottom edge's end and falls to the left edge, while
    // (-4, 0) is out of reach of both.
    const Pick picks[] = {
        {"lower left corner", 0, 0, Workspace::EPickBottom},
        {"upper right corner", 300, 200, Workspace::EPickTop},
        {"bottom edge", 150, 2.9, Workspace::EPickBottom},
        {"below the bottom tolerance", 150, -3, Workspace::EPickNone},
        {"top edge", 150, 198, Workspace::EPickTop},
        {"left edge", -2, 100, Workspace::EPickLeft},
        {"right edge", 302, 100, Workspace::EPickRight},
        {"left of the lower left corner", -2, 0, Workspace::EPickLeft},
        {"beside the bottom edge", -4, 0, Workspace::EPickNone},
        {"inside", 150, 100, Workspace::EPickNone},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(view.pickWorkspace(p.x, p.y), p.result);
    }

    struct Drag
    {
        const char* name;
        Workspace::EPickType edge;
        double x, y;
        double rect[4];
    };
    // Dragging an edge moves only that edge. Dragging it past the opposite edge swaps the two, so
    // width and height stay positive: the left edge taken to 400 gives x 300 and width 100.
    const Drag drags[] = {
        {"left inwards", Workspace::EPickLeft, 100, 0, {100, 0, 200, 200}},
        {"left across the right edge", Workspace::EPickLeft, 400, 0, {300, 0, 100, 200}},
        {"right", Workspace::EPickRight, 350, 0, {0, 0, 350, 200}},
        {"right across the left edge", Workspace::EPickRight, -50, 0, {-50, 0, 50, 200}},
        {"bottom", Workspace::EPickBottom, 0, -20, {0, -20, 300, 220}},
        {"top", Workspace::EPickTop, 0, 50, {0, 0, 300, 50}},
        {"top across the bottom edge", Workspace::EPickTop, 0, -10, {0, -10, 300, 10}},
        {"none", Workspace::EPickNone, 99, 99, {0, 0, 300, 200}},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.name);
        // The workspace is reset for each case because setWorkspace changes it in place.
        w.setX(0);
        w.setY(0);
        w.setWidth(300);
        w.setHeight(200);
        view.setWorkspace(d.edge, d.x, d.y);
        EXPECT_EQ((std::vector<double>{w.x(), w.y(), w.width(), w.height()}),
                  std::vector<double>(d.rect, d.rect + 4));
    }
}

// With spacing 10, values round to the nearest multiple and halves go away from zero: 15 gives 20,
// -15 gives -20 and -5 gives -10.
TEST(ViewHandlesTest, GridSnapRoundsHalvesAwayFromZero)
{
    SnapView s(true, false, false);
    struct Case
    {
        double in, out;
    };
    const Case cases[] = {{14.9, 10}, {15, 20}, {-15, -20}, {-14.9, -10}, {0, 0}, {4.9, 0}, {-5, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const glm::dvec2 p = s.snap(c.in, c.in);
        EXPECT_EQ(p.x, c.out);
        EXPECT_EQ(p.y, c.out);
        // A result of zero must be +0, not -0; 4.9 is one such case.
        EXPECT_FALSE(std::signbit(p.x) && c.out == 0.0);
    }
    // Alt turns the switched-on grid off.
    EXPECT_EQ(s.snap(14.9, 3.2, 0, true), glm::dvec2(14.9, 3.2));
}

// A spacing of zero, a negative spacing, NaN or infinity disables grid snapping, and helper
// snapping then uses the plain 5 pixel tolerance.
TEST(ViewHandlesTest, GridSnapIsSkippedForASpacingThatIsNotPositiveAndFinite)
{
    const double spacings[] = {0.0, -10.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()};
    for (double space : spacings) {
        SCOPED_TRACE(space);
        SnapView s(true, true, false, space);
        s.view.addVerticalHelper(20.0);
        const glm::dvec2 p = s.snap(14.9, 3.25);
        EXPECT_EQ(p.y, 3.25);
        // The tolerance is then 5 pixels: 16 is caught by the line at 20, 14.9 is not.
        EXPECT_EQ(p.x, 14.9);
        // 16 is 4 from the line at 20 and snaps; 14.9 is 5.1 away and stays.
        EXPECT_EQ(s.snap(16.0, 0.0).x, 20.0);
    }
}

// The selection spans x 43..63 and y -5..5. Dragging the centre handle snaps whichever selection
// edge lies nearest a line, then moves the centre by the same amount.
TEST(ViewHandlesTest, HelperLinesPullTheSelectionCentreOrEdges)
{
    SnapView s(false, true, false);
    SmartPtr<Object> selection = box(53, 0, 20, 10);
    s.view.objects().append(selection);
    s.view.selectObject(selection, true);
    s.view.addVerticalHelper(42.0);

    // Left edge at 43 is 1 away from the line: the centre moves to 52.
    EXPECT_DOUBLE_EQ(s.snap(53.0, 0.0, 9).x, 52.0);
    // With the centre at 52.8 the right edge (62.8) is nearer to a line at 62.5
    // than the left edge (42.8) to 42.
    s.view.addVerticalHelper(62.5);
    EXPECT_DOUBLE_EQ(s.snap(52.8, 0.0, 9).x, 52.5);
    // Handles other than the centre only snap the point itself.
    EXPECT_DOUBLE_EQ(s.snap(45.0, 0.0, 3).x, 42.0);
    EXPECT_DOUBLE_EQ(s.snap(53.0, 0.0, 3).x, 53.0);
    // Horizontal lines: the lower edge (at -5) meets the line at -4, so the centre goes to 1.
    s.view.addHorizontalHelper(-4.0);
    EXPECT_DOUBLE_EQ(s.snap(53.0, 0.0, 9).y, 1.0);

    // Zoom narrows the tolerance; dragging a helper ignores the helpers; Alt
    // switches helper snapping off and grid snapping on.
    s.view.setZoom(2.0);
    EXPECT_DOUBLE_EQ(s.snap(45.0, 0.0, 3).x, 45.0);
    EXPECT_DOUBLE_EQ(s.snap(43.0, 0.0, 3).x, 42.0);
    EXPECT_DOUBLE_EQ(s.snap(43.0, 0.0, 3, false, true).x, 43.0);
    EXPECT_DOUBLE_EQ(s.snap(43.0, 0.0, 3, true).x, 40.0);
}

// Only the grid is on. Without Alt, (31, 31) goes to the grid point (30, 30). With Alt, the grid
// is off and helpers are on, so x stays 31 and y moves 2 units to the line at 33.
TEST(ViewHandlesTest, AltWithGridOnSwitchesHelperSnappingOn)
{
    SnapView s(true, false, false);
    s.view.addHorizontalHelper(33.0);
    EXPECT_EQ(s.snap(31.0, 31.0), glm::dvec2(30.0, 30.0));
    EXPECT_EQ(s.snap(31.0, 31.0, 0, true), glm::dvec2(31.0, 33.0));
}

// When grid and helpers are both on, a line within half the spacing (5 units) of the grid point
// replaces it.
TEST(ViewHandlesTest, GridAndLinesCombineWithHalfTheSpacingAsTolerance)
{
    SnapView s(true, true, false);
    s.view.addVerticalHelper(24.0);
    // 21 snaps to 20 on the grid, and the line 4 away (under half a step) wins.
    EXPECT_EQ(s.snap(21.0, 0.0).x, 24.0);
    s.view.addVerticalHelper(36.0);
    EXPECT_EQ(s.snap(29.0, 0.0).x, 30.0); // 30 is 6 from either line
}

// Another object offers its edges only on the axis where it lies beside the selection. The object
// to the right overlaps the selection's y range and so offers its x edges. The object above
// overlaps the x range and so offers its y edges.
TEST(ViewHandlesTest, ObjectsBesideTheSelectionOfferOnlyTheirCrossingLines)
{
    SnapView s(false, false, true);
    SmartPtr<Object> selection = box(0, 0, 20, 20);        // x -10..10, y -10..10
    SmartPtr<Object> right = box(40, 5, 20, 10);           // x 30..50, y 0..10
    SmartPtr<Object> above = box(2, 100, 10, 10);          // x -3..7, y 95..105
    SmartPtr<Object> far = box(300, 300, 10, 10);
    for (const SmartPtr<Object>& o : {selection, right, above, far})
        s.view.objects().append(o);
    s.view.selectObject(selection, true);

    // The object to the right offers x 30 and 50, but not y 0 or 10.
    EXPECT_EQ(s.snap(32.0, 1.0), glm::dvec2(30.0, 1.0));
    // 47 is 3 from the right object's far edge at 50.
    EXPECT_EQ(s.snap(47.0, 1.0).x, 50.0);
    // The object above offers y 95 and 105, but not x -3 or 7.
    EXPECT_EQ(s.snap(-2.0, 97.0), glm::dvec2(-2.0, 95.0));
    // The selected object offers nothing itself; the far one is not beside.
    EXPECT_EQ(s.snap(11.0, 298.0), glm::dvec2(11.0, 298.0));
}

// With every switch off, the point comes back unchanged and both outputs are overwritten. A null
// output pointer makes calcSnap refuse the call.
TEST(ViewHandlesTest, SnapWritesBothOutputs)
{
    SnapView s(false, false, false);
    EXPECT_EQ(s.snap(1.25, -7.5), glm::dvec2(1.25, -7.5));
    View view;
    double y = 3.0;
    view.calcSnap(1.0, 1.0, 0, false, false, nullptr, &y); // refused, nothing crashes
}
