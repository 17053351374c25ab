// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EditSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quarn2D;
using namespace QuarnTest;

namespace {

// Records what the view hands down; node drags report the node's point.
class Probe : public TestObject
{
public:
    // Checks View's interactive edit entry points: drag steps for move/resize, rotate/shear and
    // nodes, node segment type, numeric moves and sizes, scale, rotate and clone. Probe is a
    // TestObject that logs each edit call as a short string, including the step, the handle or
    // node and the key flags. Its node drags report a fixed point. Probes holds two selected
    // probes so a check can see what reaches each object and which object writes last. In these
    // checks step 0 is the press and the one that registers an undo step, 1 is a drag movement and
    // 2 the release. A node drag keeps undo locked from press to release.
    Probe(double x, double reportX) : mReportX(reportX) { setBox(x, 0.0, 10.0, 10.0); }
    // Returns a Probe so a copy keeps the overrides; the copy constructor also copies the recorded
    // calls and mReportX.
    Object* clone() const override { return new Probe(*this); }
    // Logs "mr<step>/<handle>", with "s" for fromCenter and "c" for keepAspect. It then forwards
    // to TestObject so the object really moves or resizes.
    void editMoveResize(int step, int handle, glm::vec3* handles, double x, double y, bool fromCenter,
                        bool keepAspect) override
    {
        calls.push_back("mr" + std::to_string(step) + "/" + std::to_string(handle) +
                        (fromCenter ? "s" : "") + (keepAspect ? "c" : ""));
        TestObject::editMoveResize(step, handle, handles, x, y, fromCenter, keepAspect);
    }
    // Only logs the call; the object's geometry never changes.
    void editRotateShear(int step, int handle, glm::vec3*, double, double, bool, bool) override
    {
        calls.push_back("rs" + std::to_string(step) + "/" + std::to_string(handle));
    }
    // Logs the call and always reports the point (mReportX, 1), whatever the pointer position.
    // Because every selected object writes the same outputs, the caller ends up with the last
    // writer's point.
    bool editMoveNode(int step, int node, double, double, double& outX, double& outY, bool,
                      bool) override
    {
        calls.push_back("mn" + std::to_string(step) + "/" + std::to_string(node));
        outX = mReportX;
        outY = 1.0;
        return true;
    }
    void editNodeSegment(int kind) override { calls.push_back("ns" + std::to_string(kind)); }

    std::vector<std::string> calls;

private:
    double mReportX;
};

// Valid only for objects that were created as Probe, since the cast is unchecked.
Probe& probe(const SmartPtr<Object>& object)
{
    return *static_cast<Probe*>(object.get());
}

// Probes P (x 0, reports 10) and Q (x 40, reports 20), both selected.
struct Probes
{
    Probes()
    {
        view.objects().append(SmartPtr<Object>(new Probe(0.0, 10.0)));
        view.objects().append(SmartPtr<Object>(new Probe(40.0, 20.0)));
        for (SmartPtr<Object>& object : view.objects())
            object->setSelected(true);
        view.calcSticky();
    }
    Probe& p() { return probe(view.objects().front()); }
    Probe& q() { return probe(view.objects().back()); }

    View view;
};

// A selection's box from the handles.
struct Box
{
    double x, y, width, height;
};
// Reads the selection's handle box; x and y are its centre, as the size checks rely on.
Box selection(View& view)
{
    return {view.getSelectionX(), view.getSelectionY(), view.getSelectionWidth(),
            view.getSelectionHeight()};
}

} // namespace

// Handle 9 is pressed at the selection centre (20, 0). The drag positions go to 30% and 60% of the
// way, then all the way to (35, 5). A ends at (15, 5), not at a sum of the movements, because each
// step is measured from the press. B is edit-locked and C hidden, so neither moves, yet the
// handles enclose both. A now spans x 10..20 and y 0..10, and C still spans 35..45, giving corners
// at x 10 and 45 and a top at y 10.
TEST(ViewEditTest, MoveDragIsOneStepAndSkipsLockedAndHiddenObjects)
{
    Letters s("ABC", "ABC");
    s.at('B')->setEditEnabled(false);
    s.at('C')->setVisibleEnabled(false);
    Recorder recorder;
    s.view.attach(&recorder);

    // Press at the centre (20, 0), drag by (15, 5) in three movements, release.
    s.view.editMoveResize(0, 9, 20.0, 0.0);
    for (double f : {0.3, 0.6, 1.0})
        s.view.editMoveResize(1, 9, 20.0 + 15.0 * f, 5.0 * f);
    s.view.editMoveResize(2, 9, 35.0, 5.0);

    EXPECT_DOUBLE_EQ(s.at('A')->x(), 15.0) << "each step counts from the press";
    EXPECT_DOUBLE_EQ(s.at('A')->y(), 5.0);
    EXPECT_DOUBLE_EQ(s.at('B')->x(), 20.0);
    EXPECT_DOUBLE_EQ(s.at('C')->x(), 40.0);
    EXPECT_EQ(s.view.getUndoText(), "1 Undos (Edit)");
    // One NotifyEditStep per call: press, three movements and release.
    EXPECT_EQ(recorder.count(NotifyEditStep), 5);
    // The handles enclose every selected object again, the locked ones included.
    EXPECT_FLOAT_EQ(s.view.sticky(1).x, 10.0f);
    EXPECT_FLOAT_EQ(s.view.sticky(3).x, 45.0f);
    EXPECT_FLOAT_EQ(s.view.sticky(1).y, 10.0f);
    s.view.detach(&recorder);
}

// Shift becomes the "s" flag (fromCenter) and Ctrl the "c" flag (keepAspect). Shift is cleared
// before Ctrl is set, so the second call carries only "c". Step 3 is passed down unchanged but
// registers nothing, and steps -1 and 3 of a rotation still notify an edit step and a handle
// update each. Q's log matches P's, so every selected object receives each call.
TEST(ViewEditTest, DragStepsAndKeysReachTheObjects)
{
    Probes t;
    t.view.setShiftKey(true);
    t.view.editMoveResize(3, 4, 1.0, 1.0);
    t.view.setShiftKey(false);
    t.view.setCtrlKey(true);
    t.view.editMoveResize(0, 2, 1.0, 1.0);
    EXPECT_EQ(t.p().calls, (std::vector<std::string>{"mr3/4s", "mr0/2c"}));
    EXPECT_EQ(t.view.undoCount(), 1u) << "only step 0 registers";

    Recorder recorder;
    t.view.attach(&recorder);
    for (int step : {-1, 3})
        t.view.editRotateShear(step, 1, 0.0, 0.0);
    EXPECT_EQ(t.view.undoCount(), 1u);
    EXPECT_EQ(recorder.count(NotifyEditStep), 2);
    EXPECT_EQ(recorder.count(NotifySticky), 2);
    for (int step : {0, 1, 2})
        t.view.editRotateShear(step, 1, 0.0, 0.0);
    EXPECT_EQ(t.q().calls, (std::vector<std::string>{"mr3/4s", "mr0/2c", "rs0/1", "rs1/1", "rs2/1"}));
    EXPECT_EQ(t.view.getUndoText(), "2 Undos (Edit)");
    t.view.detach(&recorder);
}

// Both probes are selected and Q is handled last, so the reported point is Q's (20, 1). The press
// returns 0. Each drag has 1 press, 10 movements and 1 release: 12 calls per probe, 24 over two
// drags, one undo step each.
TEST(ViewEditTest, NodeDragIsOneStepAndTheLastWriterReportsThePoint)
{
    Probes t;
    for (int drag = 1; drag <= 2; ++drag) {
        double x = -1.0;
        double y = -1.0;
        EXPECT_EQ(t.view.editMoveNode(0, 3, 5.0, 5.0, x, y), 0);
        for (int i = 0; i < 10; ++i)
            t.view.editMoveNode(1, 3, 5.0 + i, 5.0, x, y);
        EXPECT_TRUE(t.view.undoLocked());
        t.view.editMoveNode(2, 3, 15.0, 5.0, x, y);
        EXPECT_FALSE(t.view.undoLocked());
        EXPECT_DOUBLE_EQ(x, 20.0);
        EXPECT_DOUBLE_EQ(y, 1.0);
        EXPECT_EQ(t.view.undoCount(), static_cast<size_t>(drag));
    }
    EXPECT_EQ(t.view.getUndoText(), "2 Undos (Move Node)");
    EXPECT_EQ(t.p().calls.size(), 24u);
}

// A press that finds the lock left by an earlier unfinished node drag releases it and closes that
// sequence, so the new drag gets its own step. A lock set by lockUndo survives the press. An undo
// sequence opened under another label also stays open after the press.
TEST(ViewEditTest, NodeDragPressReleasesOnlyTheLockOfAnUnfinishedNodeDrag)
{
    Probes t;
    double x = 0.0;
    double y = 0.0;
    // A drag that never got its release.
    t.view.editMoveNode(0, 1, 0.0, 0.0, x, y);
    t.view.editMoveNode(1, 1, 1.0, 0.0, x, y);
    ASSERT_TRUE(t.view.undoLocked());

    t.view.editMoveNode(0, 1, 0.0, 0.0, x, y);
    EXPECT_FALSE(t.view.undoLocked());
    EXPECT_FALSE(t.view.undoOpen());
    t.view.editMoveNode(1, 1, 1.0, 0.0, x, y);
    t.view.editMoveNode(2, 1, 1.0, 0.0, x, y);
    EXPECT_EQ(t.view.undoCount(), 2u) << "the new drag got its own step";

    // A lock that no node drag set stays.
    t.view.lockUndo();
    t.view.editMoveNode(0, 1, 0.0, 0.0, x, y);
    EXPECT_TRUE(t.view.undoLocked());
    t.view.unlockUndo();

    // Nor does a drag whose lock someone else released leave traces.
    t.view.editMoveNode(1, 1, 1.0, 0.0, x, y);
    t.view.unlockUndo();
    t.view.startUndo("Other");
    t.view.editMoveNode(0, 1, 0.0, 0.0, x, y);
    EXPECT_TRUE(t.view.undoOpen()) << "the other sequence stays open";
}

// The segment type goes only to the last selected object, Q. With the selection cleared, no object
// is called and no step is added.
TEST(ViewEditTest, NodeSegmentTypeGoesToTheLastSelectedObjectOnly)
{
    Probes t;
    Recorder recorder;
    t.view.attach(&recorder);
    t.view.editNodeSegment(2);
    EXPECT_TRUE(t.p().calls.empty());
    EXPECT_EQ(t.q().calls, (std::vector<std::string>{"ns2"}));
    EXPECT_EQ(t.view.getUndoText(), "1 Undos (Node/Segment Type)");
    EXPECT_EQ(recorder.codes, (std::vector<int>{NotifyEdited, NotifyObjects, NotifySelection}));
    t.view.detach(&recorder);

    t.view.clearSelection(false);
    t.view.editNodeSegment(2);
    EXPECT_EQ(t.view.undoCount(), 1u);
    EXPECT_EQ(t.q().calls.size(), 1u);
}

// A at (0, 0) and E at (80, 20) give a selection centre of (40, 10). moveObjectsX(100) shifts both
// by 60, and moveObjectsY(-10) by -20. The relative forms add the value directly. Each command
// runs as two edit steps and registers one "Edit" undo step.
TEST(ViewEditTest, NumericMovesPlaceTheSelectionCentre)
{
    struct Case
    {
        const char* name;
        void (View::*operation)(double);
        double value;
        double dx;
        double dy;
    };
    // A at (0, 0) and C at (80, 20), selected; the selection centre is (40, 10).
    const Case cases[] = {
        {"x", &View::moveObjectsX, 100.0, 60.0, 0.0},
        {"y", &View::moveObjectsY, -10.0, 0.0, -20.0},
        {"relative x", &View::moveObjectsRelX, -15.0, -15.0, 0.0},
        {"relative y", &View::moveObjectsRelY, 7.0, 0.0, 7.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Letters s("ABCDE", "AE");
        s.at('E')->moveTo(80.0, 20.0);
        s.view.calcSticky();
        Recorder recorder;
        s.view.attach(&recorder);
        (s.view.*c.operation)(c.value);
        EXPECT_DOUBLE_EQ(s.at('A')->x(), c.dx);
        EXPECT_DOUBLE_EQ(s.at('A')->y(), c.dy);
        EXPECT_DOUBLE_EQ(s.at('E')->x(), 80.0 + c.dx);
        EXPECT_DOUBLE_EQ(s.at('C')->x(), 40.0) << "unselected objects stay";
        EXPECT_EQ(s.view.getUndoText(), "1 Undos (Edit)");
        EXPECT_EQ(recorder.count(NotifyEditStep), 2);
        s.view.detach(&recorder);
    }
}

// R is 30 x 20 at centre (10, 5). Setting the width to 50 keeps the centre x at 10 and the height
// at 20, and the new width is stored into R's rectangle properties. Setting the height to 8 keeps
// centre y 5. Shift was set beforehand but is false afterwards. A later drag of handle 4 by +10
// then keeps the opposite edge, moving the centre from 10 to 15 instead of leaving it at 10.
TEST(ViewEditTest, NumericSizesKeepTheCentreAndClearShift)
{
    View view;
    view.objects().append(rectangle("R", 10.0, 5.0, 30.0, 20.0));
    view.objects().front()->setSelected(true);
    view.calcSticky();
    view.setShiftKey(true);

    view.setObjectsWidth(50.0);
    Box b = selection(view);
    EXPECT_NEAR(b.width, 50.0, 1e-4);
    EXPECT_NEAR(b.height, 20.0, 1e-4);
    EXPECT_NEAR(b.x, 10.0, 1e-4);
    EXPECT_NEAR(view.objects().front()->propertyRectangle().width, 50.0, 1e-4) << "baked at the end";

    view.setObjectsHeight(8.0);
    b = selection(view);
    EXPECT_NEAR(b.height, 8.0, 1e-4);
    EXPECT_NEAR(b.y, 5.0, 1e-4);
    EXPECT_EQ(view.getUndoText(), "2 Undos (Edit)");

    // The Shift flag is false afterwards, whatever it was: a later move drag
    // resizes from the opposite edge again.
    view.editMoveResize(0, 4, view.sticky(4).x, view.sticky(4).y);
    view.editMoveResize(1, 4, view.sticky(4).x + 10.0, view.sticky(4).y);
    EXPECT_NEAR(selection(view).x, 15.0, 1e-4);
}

// The selection spans x -5..45, so scaling by (2, 1) uses centre 20. A goes from 0 to 20 + (0 -
// 20) * 2 = -20, B goes from 40 to 60, and B's width doubles to 20. rotateObjects turns each
// object about its own centre, so B stays at 40 while its x-extent becomes its height, 20. With an
// offset of (10, 0), A turns about (10, 0) and lands at (10, -10). rotateObjectsCenter turns the
// whole 50 x 20 selection about (20, 0) into 20 x 50 and leaves undo unlocked.
TEST(ViewEditTest, ScaleAndRotateWorkOnEachSelectedObject)
{
    // Two rectangles side by side: 10 x 10 at (0, 0) and 10 x 20 at (40, 0).
    auto make = [](View& view) {
        view.objects().append(rectangle("A", 0.0, 0.0, 10.0, 10.0));
        view.objects().append(rectangle("B", 40.0, 0.0, 10.0, 20.0));
        for (SmartPtr<Object>& object : view.objects())
            object->setSelected(true);
        view.calcSticky();
    };

    View scaled;
    make(scaled);
    scaled.scaleObjects(2.0, 1.0); // about the selection centre (20, 0)
    EXPECT_NEAR(byName(scaled.objects(), "A")->x(), -20.0, 1e-4);
    EXPECT_NEAR(byName(scaled.objects(), "B")->x(), 60.0, 1e-4);
    SmartPtr<Object> b = byName(scaled.objects(), "B");
    EXPECT_NEAR(b->xMax() - b->xMin(), 20.0, 1e-4);
    EXPECT_EQ(scaled.getUndoText(), "1 Undos (Scale)");

    View turned;
    make(turned);
    turned.rotateObjects(90.0); // each about itself
    b = byName(turned.objects(), "B");
    EXPECT_NEAR(b->x(), 40.0, 1e-4);
    EXPECT_NEAR(b->xMax() - b->xMin(), 20.0, 1e-3);

    View offset;
    make(offset);
    offset.rotateObjects(10.0, 0.0, 90.0); // about 10 to the right of each
    EXPECT_NEAR(byName(offset.objects(), "A")->x(), 10.0, 1e-4);
    EXPECT_NEAR(byName(offset.objects(), "A")->y(), -10.0, 1e-4);

    View centred;
    make(centred);
    Recorder recorder;
    centred.attach(&recorder);
    centred.rotateObjectsCenter(90.0);
    const Box area = selection(centred);
    EXPECT_NEAR(area.x, 20.0, 1e-3) << "the selection centre stays";
    EXPECT_NEAR(area.y, 0.0, 1e-3);
    EXPECT_NEAR(area.width, 20.0, 1e-3);
    EXPECT_NEAR(area.height, 50.0, 1e-3);
    EXPECT_EQ(centred.getUndoText(), "1 Undos (Rotate)");
    EXPECT_FALSE(centred.undoLocked());
    centred.detach(&recorder);

    // Without a selection the steps are still registered.
    View empty;
    empty.scaleObjects(2.0, 2.0);
    empty.rotateObjects(5.0);
    empty.rotateObjectsCenter(5.0);
    EXPECT_EQ(empty.getUndoText(), "3 Undos (Rotate)");
}

// The first copy sits at translationOffsetX, 5, and each further copy adds translationX, 10,
// giving 5, 15 and 25. All copies form one "Clone" step with undo neither locked nor open, and
// only the last copy ends up selected. Undoing removes all three copies at once.
TEST(ViewEditTest, CloneMakesShiftedCopiesInOneStep)
{
    View view;
    view.objects().append(box("S", 0.0, 0.0));
    view.objects().front()->setSelected(true);
    view.calcSticky();

    CloneValue value;
    value.nrClones = 3;
    value.translationX = 10.0f;
    value.translationOffsetX = 5.0f;
    view.cloneObjects(value);

    std::vector<double> xs;
    for (SmartPtr<Object>& object : view.objects())
        xs.push_back(object->x());
    // Each pass goes behind the selection of the one before.
    EXPECT_EQ(xs, (std::vector<double>{0.0, 5.0, 15.0, 25.0}));
    EXPECT_EQ(view.getUndoText(), "1 Undos (Clone)");
    EXPECT_FALSE(view.undoLocked());
    EXPECT_FALSE(view.undoOpen());
    EXPECT_EQ(view.getSelectionText(), "Selection of 1 Test") << "the last copy";
    EXPECT_TRUE(view.objects().back()->selected());

    view.undo();
    EXPECT_EQ(view.objects().size(), 1u);
}

TEST(ViewEditTest, CloneTurnsEachCopyAboutItsOwnPointPlusTheOffset)
{
    View view;
    view.objects().append(rectangle("S", 0.0, 0.0, 10.0, 10.0));
    view.objects().front()->setSelected(true);
    view.calcSticky();

    CloneValue value;
    value.nrClones = 2;
    value.rotationAngle = 90.0;
    value.rotationOffset = 90.0;
    value.rotationX = 10.0f;
    view.cloneObjects(value);

    // Copy i is the source turned by -(90 i + 90) about (10, 0) beside it;
    // each pass lands behind the copy of the pass before.
    ASSERT_EQ(view.objects().size(), 3u);
    // The source stays at (0, 0); copy 1 lands at (10, 10) and copy 2 at (20, 0).
    const double expected[3][2] = {{0.0, 0.0}, {10.0, 10.0}, {20.0, 0.0}};
    int k = 0;
    for (SmartPtr<Object>& object : view.objects()) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(object->x(), expected[k][0], 1e-4);
        EXPECT_NEAR(object->y(), expected[k][1], 1e-4);
        ++k;
    }
}
