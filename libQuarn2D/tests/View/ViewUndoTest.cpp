// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EditSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Quarn2D;
using namespace QuarnTest;

namespace {

// Names, places, sizes, matrices and selection flags of a tree, in order.
std::string describe(const PtrList<Object>& list, bool withSelection = true)
{
    std::ostringstream out;
    // Six significant digits make float and double coordinates compare as text without noise in
    // the last digits.
    out.precision(6);
    for (const SmartPtr<Object>& o : list) {
        // Only the upper-left 2x2 part of the matrix is written; the position comes from x and y.
        const glm::mat4 m = o->matrix();
        out << nameOf(o) << "(" << o->x() << "," << o->y() << " " << o->width() << "x"
            << o->height() << " m" << m[0][0] << "," << m[0][1] << "," << m[1][0] << "," << m[1][1];
        // Paste clears the selection before it registers, so that case compares without selection
        // flags.
        if (withSelection)
            out << (o->selected() ? " s" : "");
        out << ")";
        // Children are written in brackets, so nesting and order are part of the compared text.
        if (!o->objects().empty())
            out << "[" << describe(o->objects(), withSelection) << "]";
        out << ";";
    }
    return out.str();
}

// A view with one object at x = value.
void placeOnly(View& view, double value)
{
    // The list is cleared first, so every snapshot holds exactly one object whose x is the given
    // value.
    view.objects().clear();
    view.objects().append(box("A", value, 0.0));
}

} // namespace

TEST(ViewUndoTest, UndoTextCountsTheStepsAndNamesTheNewest)
{
    View view;
    // Text has the form "N Undos (newest text)", and it is empty when the undo stack is empty.
    EXPECT_EQ(view.getUndoText(), "");
    view.registerUndo("Align Left");
    EXPECT_EQ(view.getUndoText(), "1 Undos (Align Left)");

    view.undo();
    EXPECT_EQ(view.getUndoText(), "");
    // Redo moves the step back onto the undo stack, but without its text.
    view.redo();
    // The step that redo puts back carries no text.
    EXPECT_EQ(view.getUndoText(), "1 Undos ()");

    view.registerUndo("Move Up");
    EXPECT_EQ(view.getUndoText(), "2 Undos (Move Up)");
    view.undo();
    // Undo drops "Move Up" and leaves the untitled step that redo put back on top.
    EXPECT_EQ(view.getUndoText(), "1 Undos ()");
}

TEST(ViewUndoTest, BothStacksKeepTheNewestThousandSnapshots)
{
    View view;
    // Values 0 through 1000 make 1001 registrations, one more than the stack keeps.
    for (int i = 0; i <= 1000; ++i) {
        placeOnly(view, i);
        view.registerUndo(std::to_string(i));
    }
    EXPECT_EQ(view.undoCount(), 1000u);
    EXPECT_EQ(view.getUndoText(), "1000 Undos (1000)");

    // After 999 undos, only the step registered as "1" remains, so the step for 0 was dropped.
    for (int i = 0; i < 999; ++i)
        view.undo();
    EXPECT_EQ(view.getUndoText(), "1 Undos (1)") << "snapshot 0 was dropped";
    // This undo restores the state saved with the step "1", where the object was at x 1.
    view.undo();
    EXPECT_EQ(view.objects().front()->x(), 1.0);
    EXPECT_EQ(view.undoCount(), 0u);
    EXPECT_EQ(view.redoCount(), 1000u);

    // The redo stack drops its oldest the same way.
    view.registerUndo("one more");
    view.undo();
    EXPECT_EQ(view.redoCount(), 1000u);
}

// startUndo registers one snapshot for a run of calls with the same text. finishUndo, a different
// text or a plain registerUndo ends the run. While the lock is set, registrations add no snapshot
// and end no run.
TEST(ViewUndoTest, StartUndoOpensOneSnapshotPerSequence)
{
    struct Case
    {
        const char* name;
        std::function<void(View&)> run;
        size_t snapshots;
        bool open;
    };
    const std::vector<Case> cases = {
        {"same text twice", [](View& v) { v.startUndo("Move Node"); v.startUndo("Move Node"); }, 1, true},
        {"finish closes the sequence",
         [](View& v) {
             v.startUndo("Move Node");
             v.finishUndo();
             v.startUndo("Move Node");
         },
         2, true},
        {"another text closes it",
         [](View& v) {
             v.startUndo("A");
             v.startUndo("B");
             v.startUndo("A");
         },
         3, true},
        {"a plain registration closes it",
         [](View& v) {
             v.startUndo("A");
             v.registerUndo("X");
             v.startUndo("A");
         },
         3, true},
        {"locked registration leaves the sequence open",
         [](View& v) {
             v.startUndo("A");
             v.lockUndo();
             v.registerUndo("X");
             v.unlockUndo();
             v.startUndo("A");
         },
         1, true},
        {"locked start opens without a snapshot",
         [](View& v) {
             v.lockUndo();
             v.startUndo("A");
             v.unlockUndo();
             v.startUndo("A");
         },
         0, true},
        {"after the locked start a finish lets the next one register",
         [](View& v) {
             // A locked start opens the run without a snapshot; the finish ends it, so the next
             // start registers.
             v.lockUndo();
             v.startUndo("A");
             v.unlockUndo();
             v.finishUndo();
             v.startUndo("A");
         },
         1, true},
        {"the lock is a flag, not a counter",
         [](View& v) {
             // Two locks are cleared by one unlock, so the registration that follows adds a
             // snapshot.
             v.lockUndo();
             v.lockUndo();
             v.unlockUndo();
             v.registerUndo("X");
         },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view per case keeps the lock and the open run from carrying over.
        View view;
        c.run(view);
        EXPECT_EQ(view.undoCount(), c.snapshots);
        EXPECT_EQ(view.undoOpen(), c.open);
    }
}

TEST(ViewUndoTest, UndoBringsBackObjectsSelectionAndHandlesAsCopies)
{
    Letters s("AB", "A");
    const std::string before = describe(s.view.objects());
    SmartPtr<Object> liveA = s.at('A');
    // Registering a step also marks the view edited.
    s.view.registerUndo("Edit");
    EXPECT_TRUE(s.view.edited());

    // The live object is changed after the snapshot; undo must not bring back this same object.
    liveA->moveTo(55.0, 5.0);
    s.view.clearSelection(false);
    s.view.selectObject(s.at('B'), true);
    const std::string after = describe(s.view.objects());

    Recorder recorder;
    s.view.attach(&recorder);
    s.view.undo();
    EXPECT_EQ(describe(s.view.objects()), before);
    // One undo sends exactly one NotifyObjects.
    EXPECT_EQ(recorder.count(NotifyObjects), 1);
    // Restored objects are copies with the old ids, the snapshot stays untouched.
    EXPECT_NE(s.at('A'), liveA);
    EXPECT_EQ(s.at('A')->id(), liveA->id());
    // Sticky point 9 follows the restored selection: 0 with A selected, 20 after redo with B
    // selected.
    EXPECT_FLOAT_EQ(s.view.sticky(9).x, 0.0f);
    EXPECT_EQ(s.view.getSelectionText(), "Selection of 1 Test");

    s.view.redo();
    EXPECT_EQ(describe(s.view.objects()), after);
    EXPECT_FLOAT_EQ(s.view.sticky(9).x, 20.0f);
    EXPECT_EQ(recorder.count(NotifyObjects), 2);
    s.view.detach(&recorder);
}

TEST(ViewUndoTest, NewStepAfterUndoKeepsTheRedoStack)
{
    View view;
    placeOnly(view, 1.0);
    view.registerUndo("first");
    view.objects().front()->moveTo(2.0, 0.0);
    view.undo();
    EXPECT_EQ(view.objects().front()->x(), 1.0);

    // A new step after an undo leaves the redo stack alone, so redo still brings back x 2.
    view.registerUndo("second");
    EXPECT_EQ(view.redoCount(), 1u);
    view.redo();
    EXPECT_EQ(view.objects().front()->x(), 2.0);
}

TEST(ViewUndoTest, UndoAndRedoOnEmptyStacksDoNothing)
{
    View view;
    placeOnly(view, 1.0);
    view.registerUndo("step");
    view.undo();
    // The flag is reset so the checks below show that the no-op calls do not set it.
    view.setEdited(false);

    Recorder recorder;
    view.attach(&recorder);
    view.undo();
    EXPECT_EQ(view.redoCount(), 1u);
    EXPECT_FALSE(view.edited());
    view.redo();
    view.redo();
    EXPECT_EQ(view.undoCount(), 1u);
    EXPECT_FALSE(view.edited()) << "undo and redo leave the edited flag alone";
    // Only the one redo that had a step to apply notified; the empty undo and the second redo sent
    // nothing.
    EXPECT_EQ(recorder.count(NotifyObjects), 1);
    view.detach(&recorder);
}

// Each command that registers a step is taken back by one undo. Fixture:
// A..E at x 0..80 (B with a scaled matrix), a group G at (150, 50) holding K
// at (-10, 0); B, D and G selected in this order; the clipboard holds a copy of the selection.
TEST(ViewUndoTest, EveryRegisteringCommandIsUndoneByOneUndo)
{
    struct Case
    {
        const char* text;
        std::function<void(View&)> run;
        // Paste registers after clearing the selection.
        bool withSelection = true;
        // The base object has no nodes to move or retype.
        bool changes = true;
    };
    const std::vector<Case> cases = {
        {"Cut", [](View& v) { v.cutSelectedObjects(nullptr); }},
        {"Paste", [](View& v) { v.pasteSelectedObjects(); }, false},
        {"Delete", [](View& v) { v.deleteSelectedObjects(nullptr); }},
        {"Create Object", [](View& v) { v.appendNewObject(box("N", 5.0, 5.0)); }},
        {"Group", [](View& v) { v.groupSelectedObjects(); }},
        {"Ungroup", [](View& v) { v.ungroupSelectedObjects(); }},
        {"Move Front", [](View& v) { v.moveObjectsFront(); }},
        {"Move Back", [](View& v) { v.moveObjectsBack(); }},
        {"Move Up", [](View& v) { v.moveObjectsUp(); }},
        {"Move Down", [](View& v) { v.moveObjectsDown(); }},
        {"Align Left", [](View& v) { v.alignObjectsLeft(); }},
        {"Align Right", [](View& v) { v.alignObjectsRight(); }},
        {"Align Top", [](View& v) { v.alignObjectsTop(); }},
        {"Align Bottom", [](View& v) { v.alignObjectsBottom(); }},
        {"Align X Center", [](View& v) { v.alignObjectsX(); }},
        {"Align Y Center", [](View& v) { v.alignObjectsY(); }},
        {"Same Size", [](View& v) { v.setSameSize(); }},
        {"Same Width", [](View& v) { v.setSameWidth(); }},
        {"Same Height", [](View& v) { v.setSameHeight(); }},
        {"Reset Matrix", [](View& v) { v.setIdentityMatrix(); }},
        {"Distribute Center X", [](View& v) { v.distributeObjectsCenterX(); }},
        {"Distribute Left X", [](View& v) { v.distributeObjectsLeftX(); }},
        {"Distribute Right X", [](View& v) { v.distributeObjectsRightX(); }},
        {"Distribute Space X", [](View& v) { v.distributeObjectsSpaceX(); }},
        {"Distribute Center Y", [](View& v) { v.distributeObjectsCenterY(); }},
        {"Distribute Top Y", [](View& v) { v.distributeObjectsTopY(); }},
        {"Distribute Bottom Y", [](View& v) { v.distributeObjectsBottomY(); }},
        {"Distribute Space Y", [](View& v) { v.distributeObjectsSpaceY(); }},
        {"Edit",
         [](View& v) {
             // Handle 9 is dragged: step 0 starts at the selection point, step 1 moves 7 units in
             // x, step 2 ends; the three calls make one step.
             const double x = v.getSelectionX();
             const double y = v.getSelectionY();
             v.editMoveResize(0, 9, x, y);
             v.editMoveResize(1, 9, x + 7.0, y);
             v.editMoveResize(2, 9, x + 7.0, y);
         }},
        {"Edit",
         [](View& v) {
             // Handle 3 is dragged 20 units in y between start and end.
             v.editRotateShear(0, 3, v.sticky(3).x, v.sticky(3).y);
             v.editRotateShear(1, 3, v.sticky(3).x, v.sticky(3).y + 20.0);
             v.editRotateShear(2, 3, v.sticky(3).x, v.sticky(3).y + 20.0);
         }},
        {"Edit", [](View& v) { v.moveObjectsX(3.0); }},
        {"Edit", [](View& v) { v.moveObjectsRelY(3.0); }},
        {"Edit", [](View& v) { v.setObjectsWidth(300.0); }},
        {"Edit", [](View& v) { v.setObjectsHeight(30.0); }},
        {"Move Node",
         [](View& v) {
             double x = 0.0;
             double y = 0.0;
             // Step 0 starts, three step-1 calls move and step 2 ends; x and y are passed in as
             // out values.
             for (int step : {0, 1, 1, 1, 2})
                 v.editMoveNode(step, 1, 3.0, 4.0, x, y);
         },
         true, false},
        {"Node/Segment Type", [](View& v) { v.editNodeSegment(1); }, true, false},
        {"Scale", [](View& v) { v.scaleObjects(2.0, 0.5); }},
        {"Rotate", [](View& v) { v.rotateObjects(30.0); }},
        {"Rotate", [](View& v) { v.rotateObjects(5.0, 5.0, 30.0); }},
        {"Rotate", [](View& v) { v.rotateObjectsCenter(90.0); }},
        {"Clone",
         [](View& v) {
             // Two clones, each rotated 10 degrees and shifted 10 units in x from the one before.
             CloneValue value;
             value.nrClones = 2;
             value.rotationAngle = 10.0;
             value.translationX = 10.0f;
             v.cloneObjects(value);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from a new fixture, so no case sees another case's changes or steps.
        Letters s("ABCDE");
        s.view.objects().append(group("G", 150.0, 50.0, {box("K", -10.0, 0.0)}));
        // A scaled matrix on B gives Reset Matrix and the matrix text something to change.
        static_cast<TestObject*>(s.at('B').get())->setMatrix(glm::mat4(2.0f));
        int order = 0;
        // The counter gives B, D and G selection orders 0, 1 and 2.
        for (char name : std::string("BDG"))
            s.at(name)->setSelected(true, order++);
        s.view.calcSticky();
        // Copying fills the clipboard for Paste and, as the next check requires, registers no
        // step.
        s.view.copySelectedObjects(nullptr);
        ASSERT_EQ(s.view.undoCount(), 0u);

        const std::string before = describe(s.view.objects(), c.withSelection);
        c.run(s.view);
        EXPECT_EQ(describe(s.view.objects(), c.withSelection) != before, c.changes);
        EXPECT_EQ(s.view.undoCount(), 1u);
        EXPECT_EQ(s.view.getUndoText(), std::string("1 Undos (") + c.text + ")");
        // A command that locks undo while it works must leave it unlocked afterwards.
        EXPECT_FALSE(s.view.undoLocked());
        s.view.undo();
        // One undo must bring back the exact text from before the command.
        EXPECT_EQ(describe(s.view.objects(), c.withSelection), before);
    }
}

// ---- Views that edit the content of a group -------------------------------------

namespace {

// A parent view with A and a group G (children K, L), and a view of G's content.
struct GroupTab
{
    // Undo in the parent replaces its objects with copies that keep their ids, so the group's id
    // is kept to find the current group again.
    GroupTab()
    {
        parent.objects().append(box("A", 0.0, 0.0));
        parent.objects().append(group("G", 100.0, 50.0, {box("K", -10.0, 0.0), box("L", 10.0, 0.0)}));
        groupId = byName(parent.objects(), "G")->id();
        tab = std::make_unique<View>();
        tab->loadView(&parent, byName(parent.objects(), "G"));
    }
    // The child list of the group of that id in the parent, or null.
    PtrList<Object>* groupList()
    {
        SmartPtr<Object> g = parent.getObjectById(groupId);
        return g.isNull() ? nullptr : &g->objects();
    }

    View parent;
    uint32_t groupId = 0;
    // Held through a pointer so a test can destroy the tab while the parent lives on.
    std::unique_ptr<View> tab;
};

} // namespace

TEST(ViewUndoTest, GroupTabFollowsItsGroupThroughUndoAndRedoOfTheParent)
{
    GroupTab t;
    Recorder recorder;
    t.tab->attach(&recorder);

    t.parent.registerUndo("Edit");
    byName(t.parent.objects(), "A")->moveTo(5.0, 0.0);
    // The restored G is a new copy; the tab must switch to its child list and not keep the old
    // one.
    t.parent.undo();
    ASSERT_NE(t.groupList(), nullptr);
    EXPECT_EQ(&t.tab->objects(), t.groupList()) << "the tab must use the restored group";
    EXPECT_EQ(names(t.tab->objects()), "K,L");
    EXPECT_GE(recorder.count(NotifyObjects), 1);

    // Edits in the tab now reach the group that is in the drawing.
    t.tab->objects().front()->setSelected(true);
    t.tab->calcSticky();
    t.tab->deleteSelectedObjects(nullptr);
    EXPECT_EQ(names(*t.groupList()), "L");

    t.parent.redo();
    EXPECT_EQ(&t.tab->objects(), t.groupList());
    EXPECT_TRUE(t.tab->checkGroup());
    t.tab->detach(&recorder);
}

TEST(ViewUndoTest, GroupTabEmptiesItselfWhenUndoTakesItsGroupAwayAndFindsItAgainOnRedo)
{
    GroupTab t;
    // The tab's own step must be discarded once its group has gone from the parent.
    t.tab->registerUndo("own step");
    // A state without the group, then back to the one with it.
    SmartPtr<Object> g = byName(t.parent.objects(), "G");
    g->setSelected(true);
    t.parent.calcSticky();
    t.parent.registerUndo("Edit");
    t.parent.deleteSelectedObjects(nullptr);
    t.parent.undo(); // the group is back, as a copy
    EXPECT_EQ(&t.tab->objects(), t.groupList());
    t.parent.redo(); // the group is gone again
    // Drops the test's own reference to the removed group.
    g = SmartPtr<Object>();

    EXPECT_TRUE(t.tab->objects().empty());
    EXPECT_FALSE(t.tab->checkGroup());
    EXPECT_EQ(t.tab->undoCount(), 0u);
    // With no steps and no group, the tab's undo does nothing and leaves the tab empty.
    t.tab->undo(); // nothing left to restore, and nothing to reach into
    EXPECT_TRUE(t.tab->objects().empty());

    // Undo in the parent brings G back, and the tab finds it again by id.
    t.parent.undo();
    ASSERT_NE(t.groupList(), nullptr);
    EXPECT_EQ(&t.tab->objects(), t.groupList());
    EXPECT_EQ(names(t.tab->objects()), "K,L");
}

TEST(ViewUndoTest, GroupTabUndoRestoresTheChildrenInsideTheParentsGroup)
{
    GroupTab t;
    t.tab->objects().front()->setSelected(true);
    t.tab->calcSticky();
    // The delete goes through the tab into G's child list in the parent.
    t.tab->deleteSelectedObjects(nullptr);
    EXPECT_EQ(names(*t.groupList()), "L");
    EXPECT_TRUE(t.parent.edited()) << "the tab's edits mark the parent";
    EXPECT_EQ(t.parent.undoCount(), 0u) << "the parent's stack does not see the tab's steps";

    // The tab's own stack restores K and L inside the parent's group.
    t.tab->undo();
    EXPECT_EQ(names(*t.groupList()), "K,L");
}

TEST(ViewUndoTest, NestedGroupTabsFollowAndOutlivingTabsLetGo)
{
    GroupTab t;
    // H is added inside G, so the inner view's parent is the tab and not the top view.
    t.groupList()->append(group("H", 0.0, 20.0, {box("M", 0.0, 0.0)}));
    View inner;
    inner.loadView(t.tab.get(), byName(t.parent.objects(), "H"));

    t.parent.registerUndo("Edit");
    // The inner view must follow the restored copy of H two levels down.
    t.parent.undo();
    ASSERT_FALSE(byName(t.parent.objects(), "H").isNull());
    EXPECT_EQ(&inner.objects(), &byName(t.parent.objects(), "H")->objects());

    // The middle tab goes first: the inner one keeps nothing of it.
    t.tab.reset();
    // Once its parent tab is destroyed, the inner view holds no objects and no parent.
    EXPECT_TRUE(inner.objects().empty());
    EXPECT_EQ(inner.parentView(), nullptr);
    // Undo on the orphaned inner view and a later undo in the parent must run without touching the
    // destroyed tab.
    inner.undo();
    t.parent.registerUndo("Edit");
    t.parent.undo();
}
