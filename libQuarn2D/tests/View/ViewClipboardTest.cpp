// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EditSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quarn2D;
using namespace QuarnTest;

namespace {

// Checks View's clipboard and structure commands: copy, cut, paste, delete, deleteObject,
// appendNewObject, group and ungroup. The Tree fixture holds X, P, group G with children K and L,
// and Y. Its selection is given as a string of names and may reach inside G. selectedNames joins
// the names of the selected objects of one list without separators. View::copyBuffer is static, so
// it outlives the view that filled it. The paste checks fill it from a view that is gone by the
// time they paste.
std::string selectedNames(const PtrList<Object>& list)
{
    std::string out;
    for (const SmartPtr<Object>& object : list)
        if (object->selected())
            out += nameOf(object);
    return out;
}

// X, P, G(K, L), Y with the given objects selected; G sits at (100, 50).
struct Tree
{
    // G's children are placed at -10 and +10 relative to G. recalcGroup runs after they are in
    // place, so G's box fits K and L before the selection and handles are set.
    explicit Tree(const std::string& selected)
    {
        view.objects().append(box("X", 0.0, 0.0));
        view.objects().append(box("P", 20.0, 0.0));
        view.objects().append(group("G", 100.0, 50.0, {box("K", -10.0, 0.0), box("L", 10.0, 0.0)}));
        view.objects().append(box("Y", 40.0, 0.0));
        static_cast<Group*>(at('G').get())->recalcGroup();
        // byName also finds children such as K, so a selection string can name objects at any
        // depth.
        for (char c : selected)
            at(c)->setSelected(true);
        view.calcSticky();
    }
    SmartPtr<Object> at(char c) { return byName(view.objects(), std::string(1, c)); }
    PtrList<Object>& children() { return at('G')->objects(); }

    View view;
};

} // namespace

// G and K are both selected, so the buffer holds a copy of G, which includes K and L, plus a
// separate copy of K. The copies are new objects that keep the ids of their sources. Copying
// leaves the drawing as it was and adds no undo step, but still sends one NotifyObjects.
TEST(ViewClipboardTest, CopyTakesSelectedObjectsAtEveryDepthAndLeavesTheDrawing)
{
    Tree t("GK");
    Recorder recorder;
    t.view.attach(&recorder);
    t.view.copySelectedObjects(nullptr);

    const PtrList<Object>& buffer = View::copyBuffer();
    ASSERT_EQ(names(buffer), "G,K");
    EXPECT_EQ(names(buffer.front()->objects()), "K,L") << "the group copy holds K too";
    EXPECT_NE(buffer.front(), t.at('G')) << "copies, not the objects";
    EXPECT_EQ(buffer.front()->id(), t.at('G')->id());
    EXPECT_EQ(names(t.view.objects()), "X,P,G,Y");
    EXPECT_EQ(t.view.undoCount(), 0u);
    EXPECT_EQ(recorder.count(NotifyObjects), 1);
    t.view.detach(&recorder);

    // A second copy replaces the clipboard.
    Tree other("X");
    other.view.copySelectedObjects(nullptr);
    EXPECT_EQ(names(View::copyBuffer()), "X");
}

// Cut places the very objects into the buffer. G loses K and shrinks around L, an undo step "Cut"
// is added, and the selection is emptied.
TEST(ViewClipboardTest, CutMovesTheObjectsThemselvesAndShrinksTheirGroup)
{
    Tree t("KY");
    SmartPtr<Object> k = t.at('K');
    const double groupWidth = t.at('G')->width();
    t.view.cutSelectedObjects(nullptr);

    EXPECT_EQ(names(View::copyBuffer()), "K,Y");
    EXPECT_EQ(View::copyBuffer().front(), k) << "cut moves the object itself";
    EXPECT_EQ(names(t.view.objects()), "X,P,G");
    EXPECT_EQ(names(t.children()), "L");
    EXPECT_LT(t.at('G')->width(), groupWidth) << "the group fits its remaining child";
    EXPECT_EQ(t.view.getUndoText(), "1 Undos (Cut)");
    EXPECT_EQ(t.view.getSelectionText(), "No Selection");
}

// The clipboard holds X and Y from a view already destroyed. Copies go directly after the first
// selected object in pre-order, within that object's own list, with the buffer's order reversed.
// With P selected, X,P,G,Y becomes X,P,Y,X,G,Y. With K and P selected, P still comes first in
// pre-order (X, P, G, K, L, Y). With L selected, the copies go into G after L. With nothing
// selected, they are appended in order.
TEST(ViewClipboardTest, PasteInsertsCopiesBehindTheFirstSelectedObjectOrOnTop)
{
    {
        Tree source("XY");
        source.view.copySelectedObjects(nullptr); // clipboard [X, Y]
    }
    struct Case
    {
        const char* name;
        std::string selected;
        std::string top;
        std::string inGroup;
    };
    const std::vector<Case> cases = {
        {"behind P, in reverse order", "P", "X,P,Y,X,G,Y", "K,L"},
        {"behind the first selected in pre-order", "KP", "X,P,Y,X,G,Y", "K,L"},
        {"inside the group that holds P", "L", "X,P,G,Y", "K,L,Y,X"},
        {"nothing selected: appended in order", "", "X,P,G,Y,X,Y", "K,L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t(c.selected);
        // Counting the top list plus G's children is enough, because the pasted objects are not
        // groups.
        const size_t before = t.view.objects().size() + t.children().size();
        t.view.pasteSelectedObjects();
        EXPECT_EQ(names(t.view.objects()), c.top);
        EXPECT_EQ(names(t.children()), c.inGroup);
        EXPECT_EQ(t.view.objects().size() + t.children().size(), before + 2);
        EXPECT_EQ(t.view.getUndoText(), "1 Undos (Paste)");
        // The copies come in selected; the earlier selection is gone.
        EXPECT_EQ(t.view.getSelectionText(), "Selection of 2 Objects");
        EXPECT_FALSE(t.at('P')->selected());
    }

    // Pasting twice gives two independent sets with the clipboard's ids.
    Tree t("");
    t.view.pasteSelectedObjects();
    t.view.pasteSelectedObjects();
    // The second set goes behind the first copy of X, which was selected.
    ASSERT_EQ(names(t.view.objects()), "X,P,G,Y,X,Y,X,Y");
    std::vector<SmartPtr<Object>> pasted(std::next(t.view.objects().begin(), 4), t.view.objects().end());
    EXPECT_EQ(pasted[0]->id(), pasted[2]->id());
    EXPECT_NE(pasted[0], pasted[2]);
    pasted[0]->moveTo(500.0, 0.0);
    EXPECT_EQ(pasted[2]->x(), View::copyBuffer().front()->x());
}

// P and K are removed from their own lists in one "Delete" step. G re-centres on L, which sits at
// +10 from the old centre 100, so G's x becomes 110.
TEST(ViewClipboardTest, DeleteRemovesSelectedObjectsAtEveryDepth)
{
    Tree t("PK");
    Recorder recorder;
    t.view.attach(&recorder);
    t.view.deleteSelectedObjects(nullptr);
    EXPECT_EQ(names(t.view.objects()), "X,G,Y");
    EXPECT_EQ(names(t.children()), "L");
    EXPECT_DOUBLE_EQ(t.at('G')->x(), 110.0) << "the group re-centred on L";
    EXPECT_EQ(t.view.getUndoText(), "1 Undos (Delete)");
    EXPECT_EQ(recorder.count(NotifyObjects), 1);
    t.view.detach(&recorder);
}

// deleteObject removes P at once, without an undo step, but marks the view edited, clears the
// selection and sends NotifyObjects.
TEST(ViewClipboardTest, DeleteObjectTakesATopLevelObjectWithoutAnUndoStep)
{
    Tree t("P");
    Recorder recorder;
    t.view.attach(&recorder);
    t.view.deleteObject(t.at('P'));
    EXPECT_EQ(names(t.view.objects()), "X,G,Y");
    EXPECT_EQ(t.view.undoCount(), 0u);
    EXPECT_TRUE(t.view.edited());
    EXPECT_EQ(t.view.getSelectionText(), "No Selection");
    EXPECT_EQ(recorder.count(NotifyObjects), 1);

    // An object inside a group is not found.
    t.view.deleteObject(t.at('K'));
    EXPECT_EQ(names(t.children()), "K,L");
    t.view.detach(&recorder);
}

// The new object is appended on top and selected, and the existing selection of X is kept.
// Notifications arrive as edited, objects, then selection. A null SmartPtr changes nothing and
// registers no step.
TEST(ViewClipboardTest, AppendNewObjectPutsItOnTopSelectedBesideTheSelection)
{
    Tree t("X");
    Recorder recorder;
    t.view.attach(&recorder);
    t.view.appendNewObject(box("N", 5.0, 5.0));
    EXPECT_EQ(names(t.view.objects()), "X,P,G,Y,N");
    EXPECT_EQ(selectedNames(t.view.objects()), "XN");
    EXPECT_EQ(t.view.getUndoText(), "1 Undos (Create Object)");
    EXPECT_EQ(recorder.codes, (std::vector<int>{NotifyEdited, NotifyObjects, NotifySelection}));

    t.view.appendNewObject(SmartPtr<Object>());
    EXPECT_EQ(t.view.objects().size(), 5u);
    EXPECT_EQ(t.view.undoCount(), 1u);
    t.view.detach(&recorder);
}

// The new group takes the list place of the selected object latest in the list, and its children
// keep their list order whatever the selection order. With BD selected, D's place gives A,C,*,E.
// Afterwards only the group is selected, not its children. Even an empty selection yields an empty
// group, appended on top, and one step.
TEST(ViewClipboardTest, GroupTakesThePlaceOfTheTopmostSelectedObject)
{
    struct Case
    {
        const char* selected;
        const char* order;
        const char* children;
    };
    const std::vector<Case> cases = {
        {"BD", "A,C,*,E", "B,D"},
        {"DB", "A,C,*,E", "B,D"}, // the children keep the list order
        {"AE", "B,C,D,*", "A,E"}, // the last one selected: appended
        {"", "A,B,C,D,E,*", ""},  // an empty group, still a step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        Letters s("ABCDE", c.selected);
        s.view.groupSelectedObjects();

        std::string order;
        SmartPtr<Object> made;
        for (SmartPtr<Object>& object : s.view.objects()) {
            const bool isNew = object->type() == ObjectGroup;
            if (isNew)
                made = object;
            order += (order.empty() ? "" : ",") + (isNew ? std::string("*") : nameOf(object));
        }
        EXPECT_EQ(order, c.order);
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(names(made->objects()), c.children);
        EXPECT_EQ(selectedNames(s.view.objects()), made->propertyObject().name);
        EXPECT_EQ(selectedNames(made->objects()), "");
        EXPECT_EQ(s.view.getUndoText(), "1 Undos (Group)");
    }

    // The children keep their drawing places, now relative to the group.
    Letters s("ABCDE", "BD");
    s.view.groupSelectedObjects();
    SmartPtr<Object> g = *std::next(s.view.objects().begin(), 2);
    EXPECT_DOUBLE_EQ(g->x(), 40.0);
    EXPECT_DOUBLE_EQ(g->width(), 50.0);
    EXPECT_DOUBLE_EQ(g->x() + g->objects().front()->x(), 20.0);
    EXPECT_DOUBLE_EQ(g->x() + g->objects().back()->x(), 60.0);
}

// G carries a 90-degree rotation matrix. Ungrouping places K and L where G was in the list and
// adds only G's position to theirs: K at 100 - 10 = 90 with y 50, and L at 110. G's children take
// over its selection. X, selected but with no children, stays selected.
TEST(ViewClipboardTest, UngroupPutsTheChildrenInTheGroupsPlaceWithItsOffsetOnly)
{
    Tree t("GX");
    // A rotation of the group must not reach the children.
    PropertyObject turned;
    turned.matrix = glm::mat4(0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f,
                              0.0f, 0.0f, 0.0f, 1.0f);
    turned.setChangedProp(PropertyObject::ChangedMatrix);
    t.at('G')->setPropertyObject(turned);

    Recorder recorder;
    t.view.attach(&recorder);
    t.view.ungroupSelectedObjects();
    EXPECT_EQ(names(t.view.objects()), "X,P,K,L,Y");
    EXPECT_DOUBLE_EQ(t.at('K')->x(), 90.0);
    EXPECT_DOUBLE_EQ(t.at('K')->y(), 50.0);
    EXPECT_DOUBLE_EQ(t.at('L')->x(), 110.0);
    // The children become the selection; a selected object without children stays.
    EXPECT_EQ(selectedNames(t.view.objects()), "XKL");
    EXPECT_EQ(t.view.getUndoText(), "1 Undos (Ungroup)");
    EXPECT_EQ(recorder.codes, (std::vector<int>{NotifyEdited, NotifyObjects, NotifySelection}));
    t.view.detach(&recorder);
}
