// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EditSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Quarn2D;
using namespace QuarnTest;

// Checks View's arranging commands: drawing-order moves, alignment, same size, matrix reset and
// distribution. Each check builds a View, either through Letters or by appending box and rectangle
// objects. It selects some objects, sometimes with an explicit selection rank, and calls
// calcSticky. It then calls one operation, often through a table of View member pointers.
// Afterwards it compares list order, positions, undo count or text, and the codes a Recorder
// collected. Each case runs under SCOPED_TRACE so a failure names the case, and each attached
// Recorder is detached while its view still exists.
TEST(ViewArrangeTest, DrawingOrderOperations)
{
    // One drawing-order case: the object names in list order, the subset selected, the expected
    // comma-joined order afterwards, and whether exactly one NotifyObjects is expected.
    struct Case
    {
        const char* name;
        const char* letters;
        const char* selected;
        // A no-argument View member, called through .* on the case's view so one loop covers every
        // command.
        void (View::*operation)();
        const char* order;
        bool notified;
    };
    // With C and E selected in ABCDE, moving back gives E,C,A,B,D, so the selected objects lead
    // the list in reverse of their former order, while moving front keeps their order at the end.
    // A selected run moves as one block: BC up in ABCD passes D to give A,D,B,C. An object already
    // at the limit stays, as A does when AC moves down, yet the case is still notified.
    const std::vector<Case> cases = {
        {"back", "ABCDE", "CE", &View::moveObjectsBack, "E,C,A,B,D", true},
        {"front", "ABCDE", "CE", &View::moveObjectsFront, "A,B,D,C,E", true},
        {"front of a run", "ABCDE", "AB", &View::moveObjectsFront, "C,D,E,A,B", true},
        {"up of a run", "ABCD", "BC", &View::moveObjectsUp, "A,D,B,C", true},
        {"up of the top one", "ABCD", "D", &View::moveObjectsUp, "A,B,C,D", true},
        {"down with the first one", "ABCD", "AC", &View::moveObjectsDown, "A,C,B,D", true},
        {"down of a run", "ABCD", "BC", &View::moveObjectsDown, "B,C,A,D", true},
        {"down of a single object", "A", "A", &View::moveObjectsDown, "A", true},
        {"nothing selected", "ABC", "", &View::moveObjectsBack, "A,B,C", false},
    };
    // Every case, including the empty selection, expects exactly one undo step, while only the
    // empty selection expects no NotifyObjects.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Letters s(c.letters, c.selected);
        Recorder recorder;
        s.view.attach(&recorder);
        (s.view.*c.operation)();
        EXPECT_EQ(s.order(), c.order);
        EXPECT_EQ(recorder.count(NotifyObjects), c.notified ? 1 : 0);
        // Reordering changes no geometry, so no case expects a handle update.
        EXPECT_EQ(recorder.count(NotifySticky), 0) << "the handles are not recomputed";
        EXPECT_EQ(s.view.undoCount(), 1u);
        s.view.detach(&recorder);
    }
}

// The pointer compare checks identity, so it holds only if moveObjectsFront relinks the existing
// objects instead of putting copies in their place.
TEST(ViewArrangeTest, MoveFrontKeepsTheSelectedObjectsThemselves)
{
    Letters s("ABCDE", "CE");
    SmartPtr<Object> c = s.at('C');
    // A group tab and the click cycle hold handles of their own.
    SmartPtr<Object> held = c;
    s.view.moveObjectsFront();
    EXPECT_EQ(s.order(), "A,B,D,C,E");
    EXPECT_EQ(s.at('C'), held) << "the drawing holds the very object";
    EXPECT_TRUE(s.view.objects().contains(held));
}

// Alignment uses the object selected first as the reference, not the first in the list. Here x and
// y are the box centre and y grows upward. Align Left puts every left edge at B's 50 - 20/2 = 40,
// giving centres 45 for A (width 10) and 55 for C (width 30). Align Top puts every top edge at B's
// 30 + 40/2 = 50, giving A 45 and C 40.
TEST(ViewArrangeTest, AlignFollowsTheFirstSelectedObject)
{
    struct Case
    {
        const char* text;
        void (View::*operation)();
        // Expected (x, y) of A, B, C after the operation.
        double expected[3][2];
    };
    // A 10 x 10 at (0, 0), B 20 x 40 at (50, 30) picked first, C 30 x 20 at (100, -40).
    const std::vector<Case> cases = {
        {"Align Left", &View::alignObjectsLeft, {{45, 0}, {50, 30}, {55, -40}}},
        {"Align Right", &View::alignObjectsRight, {{55, 0}, {50, 30}, {45, -40}}},
        {"Align Top", &View::alignObjectsTop, {{0, 45}, {50, 30}, {100, 40}}},
        {"Align Bottom", &View::alignObjectsBottom, {{0, 15}, {50, 30}, {100, 20}}},
        {"Align X Center", &View::alignObjectsX, {{50, 0}, {50, 30}, {50, -40}}},
        {"Align Y Center", &View::alignObjectsY, {{0, 30}, {50, 30}, {100, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        View view;
        view.objects().append(box("A", 0.0, 0.0, 10.0, 10.0));
        view.objects().append(box("B", 50.0, 30.0, 20.0, 40.0));
        view.objects().append(box("C", 100.0, -40.0, 30.0, 20.0));
        // Selection ranks in list order: A gets 1, B gets 0 and so becomes the reference, C gets
        // 2.
        const int orders[3] = {1, 0, 2};
        int k = 0;
        for (SmartPtr<Object>& object : view.objects())
            object->setSelected(true, orders[k++]);
        // The handles are recomputed from the new selection before any operation reads them.
        view.calcSticky();

        Recorder recorder;
        view.attach(&recorder);
        (view.*c.operation)();
        k = 0;
        for (SmartPtr<Object>& object : view.objects()) {
            EXPECT_DOUBLE_EQ(object->x(), c.expected[k][0]) << nameOf(object);
            EXPECT_DOUBLE_EQ(object->y(), c.expected[k][1]) << nameOf(object);
            ++k;
        }
        // The undo text has the form "<count> Undos (<label of the latest step>)", so the label
        // must match the case's text.
        EXPECT_EQ(view.getUndoText(), std::string("1 Undos (") + c.text + ")");
        // Notified before the handles follow.
        EXPECT_EQ(recorder.codes, (std::vector<int>{NotifyEdited, NotifyObjects, NotifySticky}));
        view.detach(&recorder);
    }
}

// Unlike the drawing-order moves, alignment, same size and matrix reset with nothing selected add
// no undo step and send no notification. With one selected object, that object is its own
// reference: B keeps x 20, but a step is still registered.
TEST(ViewArrangeTest, AlignWithoutSelectionDoesNothingAndWithOneObjectOnlyRegisters)
{
    Letters none("AB");
    Recorder recorder;
    none.view.attach(&recorder);
    none.view.alignObjectsLeft();
    none.view.setSameSize();
    none.view.setIdentityMatrix();
    EXPECT_EQ(none.view.undoCount(), 0u);
    EXPECT_TRUE(recorder.codes.empty());
    none.view.detach(&recorder);

    Letters one("AB", "B");
    one.view.alignObjectsRight();
    EXPECT_EQ(one.view.undoCount(), 1u);
    EXPECT_DOUBLE_EQ(one.at('B')->x(), 20.0);
}

// R is appended last but gets selection rank 0, so its 10 x 20 becomes the reference. O (30 x 40)
// takes the reference width, height or both, and keeps its centre x of 100. R itself stays 10
// wide. A tolerance is used because the size comes out of a resize, not a direct assignment.
TEST(ViewArrangeTest, SameSizeGivesTheReferenceSize)
{
    struct Case
    {
        void (View::*operation)();
        double width;
        double height;
    };
    const Case cases[] = {{&View::setSameSize, 10.0, 20.0},
                          {&View::setSameWidth, 10.0, 40.0},
                          {&View::setSameHeight, 30.0, 20.0}};
    for (const Case& c : cases) {
        View view;
        view.objects().append(rectangle("O", 100.0, 0.0, 30.0, 40.0));
        view.objects().append(rectangle("R", 0.0, 0.0, 10.0, 20.0));
        view.objects().back()->setSelected(true, 0);
        view.objects().front()->setSelected(true, 1);
        view.calcSticky();
        (view.*c.operation)();
        SmartPtr<Object> o = view.objects().front();
        SCOPED_TRACE(view.getUndoText());
        EXPECT_NEAR(o->width(), c.width, 1e-4);
        EXPECT_NEAR(o->height(), c.height, 1e-4);
        EXPECT_NEAR(view.objects().back()->width(), 10.0, 1e-4);
        EXPECT_DOUBLE_EQ(o->x(), 100.0);
    }
}

// Only the selected A is reset to the identity, and B keeps its doubled matrix. The cast to
// TestObject is needed to reach setMatrix.
TEST(ViewArrangeTest, ResetMatrixClearsTheMatricesOfTheSelectedTopLevelObjects)
{
    Letters s("AB", "A");
    for (char c : std::string("AB"))
        static_cast<TestObject*>(s.at(c).get())->setMatrix(glm::mat4(2.0f));
    s.view.setIdentityMatrix();
    EXPECT_EQ(s.at('A')->matrix(), glm::mat4(1.0f));
    EXPECT_EQ(s.at('B')->matrix(), glm::mat4(2.0f));
    EXPECT_EQ(s.view.getUndoText(), "1 Undos (Reset Matrix)");
}

// The outer two objects by key stay put, and the middle one moves to the even spacing: centres 0,
// 10, 100 become 0, 50, 100. In "right x" the list order is 100, 0, 10, so the ranking follows the
// key, not the list. For "space" the boxes span [0,10], [12,22] and [100,110]. That leaves (110 -
// 30) / 2 = 40 between neighbours, so the middle box goes to [50,60], centre 55.
TEST(ViewArrangeTest, DistributeSpreadsTheKeysEvenly)
{
    struct Case
    {
        const char* name;
        void (View::*operation)();
        // Three 10 x 10 boxes at these centres (x or y along the operation's axis).
        double at[3];
        double expected[3];
    };
    const std::vector<Case> cases = {
        {"centre x", &View::distributeObjectsCenterX, {0, 10, 100}, {0, 50, 100}},
        {"left x", &View::distributeObjectsLeftX, {0, 10, 100}, {0, 50, 100}},
        {"right x", &View::distributeObjectsRightX, {100, 0, 10}, {100, 0, 50}},
        {"space x", &View::distributeObjectsSpaceX, {5, 17, 105}, {5, 55, 105}},
        {"centre y", &View::distributeObjectsCenterY, {0, 10, 100}, {0, 50, 100}},
        {"top y", &View::distributeObjectsTopY, {0, 10, 100}, {0, 50, 100}},
        {"bottom y", &View::distributeObjectsBottomY, {0, 10, 100}, {0, 50, 100}},
        {"space y", &View::distributeObjectsSpaceY, {5, 17, 105}, {5, 55, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The axis comes from the case name's last letter. The other coordinate is fixed at 7 and
        // must come out unchanged.
        const bool alongY = std::string(c.name).back() == 'y';
        View view;
        for (int k = 0; k < 3; ++k) {
            view.objects().append(box(std::to_string(k), alongY ? 7.0 : c.at[k], alongY ? c.at[k] : 7.0));
            view.objects().back()->setSelected(true);
        }
        view.calcSticky();
        (view.*c.operation)();
        int k = 0;
        for (SmartPtr<Object>& object : view.objects()) {
            EXPECT_DOUBLE_EQ(alongY ? object->y() : object->x(), c.expected[k]) << k;
            EXPECT_DOUBLE_EQ(alongY ? object->x() : object->y(), 7.0) << k;
            ++k;
        }
        EXPECT_EQ(view.undoCount(), 1u);
    }
}

// Equal gaps rather than equal centres: the total width of the selected boxes is taken from the
// span, and the rest is split evenly between neighbours.
TEST(ViewArrangeTest, DistributeWithEqualGapsOfUnequalBoxes)
{
    // [0, 10], [12, 22], [100, 110] and the middle one lands on [50, 60].
    View view;
    view.objects().append(box("A", 5.0, 0.0, 10.0, 10.0));
    view.objects().append(box("B", 17.0, 0.0, 10.0, 10.0));
    view.objects().append(box("C", 105.0, 0.0, 10.0, 10.0));
    // A wide box in the middle: the gaps stay equal, not the centres.
    view.objects().append(box("W", 70.0, 0.0, 20.0, 10.0));
    for (SmartPtr<Object>& object : view.objects())
        object->setSelected(true);
    // W is appended last, so back() is W. It is left out of the first pass, which then has exactly
    // the three 10-wide boxes.
    view.objects().back()->setSelected(false);
    view.calcSticky();
    view.distributeObjectsSpaceX();
    EXPECT_DOUBLE_EQ(byName(view.objects(), "B")->xMin(), 50.0);
    EXPECT_DOUBLE_EQ(byName(view.objects(), "B")->xMax(), 60.0);

    // W at centre 70 spans [60,80] and is unchanged by the first pass. With it selected, the order
    // by position becomes A, B, W, C even though W is last in the list.
    view.objects().back()->setSelected(true);
    view.distributeObjectsSpaceX();
    // Four boxes 50 wide in total over [0, 110]: gaps of 20.
    EXPECT_DOUBLE_EQ(byName(view.objects(), "B")->xMin(), 30.0);
    EXPECT_DOUBLE_EQ(byName(view.objects(), "W")->xMin(), 60.0);
}

// With fewer than three selected objects nothing moves and no NotifyObjects is sent, yet the step
// "Distribute Center X" is still registered.
TEST(ViewArrangeTest, DistributeNeedsThreeObjectsAndKeepsListOrderOnEqualKeys)
{
    Letters two("AB", "AB");
    two.at('B')->moveTo(100.0, 0.0);
    Recorder recorder;
    two.view.attach(&recorder);
    two.view.distributeObjectsCenterX();
    EXPECT_DOUBLE_EQ(two.at('B')->x(), 100.0);
    EXPECT_EQ(recorder.count(NotifyObjects), 0);
    EXPECT_EQ(two.view.getUndoText(), "1 Undos (Distribute Center X)");
    two.view.detach(&recorder);

    // B and C share a centre x: B keeps the earlier rank.
    Letters s("ABCD", "ABCD");
    s.at('B')->moveTo(30.0, 0.0);
    s.at('C')->moveTo(30.0, 0.0);
    s.at('D')->moveTo(90.0, 0.0);
    // Ends at 0 and 90 give a spacing of 30. B and C tie at 30, list order ranks B first, so B
    // keeps 30 and C moves to 60.
    s.view.distributeObjectsCenterX();
    EXPECT_DOUBLE_EQ(s.at('B')->x(), 30.0);
    EXPECT_DOUBLE_EQ(s.at('C')->x(), 60.0);

    // Setting an absolute or relative Z adds no undo step.
    const size_t steps = s.view.undoCount();
    s.view.moveObjectsZ(5.0);
    s.view.moveObjectsRelZ(5.0);
    EXPECT_EQ(s.view.undoCount(), steps);
}
