// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Ellipse.h"
#include "Model/Group.h"
#include "Foundation/Observer.h"
#include "View/View.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnTest::TestObject;

namespace {

struct Recorder : Observer
{
    // Codes are kept in order of arrival, so tests can check both how many came and in what
    // sequence.
    void update(Model*, int code) override { codes.push_back(code); }
    int count(int code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
    std::vector<int> codes;
};

// The box is centred on (x, y). For example, box(5, 5, 10, 10) spans 0..10 on both axes, as the
// view-size test shows.
SmartPtr<Object> box(double x, double y, double width, double height)
{
    TestObject* object = new TestObject;
    object->setBox(x, y, width, height);
    return SmartPtr<Object>(object);
}

// The record sets the group's x and y, and the changed flags name those two fields. Children are
// appended in order, so later ones lie on top.
SmartPtr<Object> group(double x, double y, std::vector<SmartPtr<Object>> children)
{
    SmartPtr<Object> g(new Group);
    PropertyObject record;
    record.x = x;
    record.y = y;
    record.setChangedProp(PropertyObject::ChangedX | PropertyObject::ChangedY);
    g->setPropertyObject(record);
    for (SmartPtr<Object>& child : children)
        g->objects().append(child);
    return g;
}

// The action keeps its default type and gets only a variable reference, which is enough for the
// variable search and for action selection.
SmartPtr<Action> boundAction(const std::string& variable)
{
    SmartPtr<Action> action(new Action);
    ActionParameter p;
    p.variable = variable;
    action->setActionParameter(p);
    return action;
}

// A (bottom), B, C (top), all covering the point (5, 5).
struct Stack
{
    // Appended in list order, c lies on top. flags() reports in the order a, b, c.
    Stack()
    {
        view.objects().append(a);
        view.objects().append(b);
        view.objects().append(c);
    }
    std::vector<bool> flags() const { return {a->selected(), b->selected(), c->selected()}; }

    View view;
    SmartPtr<Object> a = box(5, 5, 10, 10);
    SmartPtr<Object> b = box(6, 6, 10, 10);
    SmartPtr<Object> c = box(4, 4, 10, 10);
};

} // namespace

TEST(ViewSelectionTest, ClickCyclingWalksDownTheStackThenTakesNothingThenRestarts)
{
    Stack s;
    struct Step
    {
        int result;
        std::vector<bool> flags;
    };
    // Each cycling click takes the next object down from the last one picked. Past the bottom (a)
    // a click answers 0 and selects nothing, and the following click starts again at the top.
    const Step steps[] = {
        {1, {false, false, true}}, {1, {false, true, false}}, {1, {true, false, false}},
        {0, {false, false, false}}, {1, {false, false, true}},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("click " + std::to_string(++i));
        EXPECT_EQ(s.view.selectObject(5.0, 5.0, false, true), step.result);
        EXPECT_EQ(s.flags(), step.flags);
    }

    // Without cycle the topmost is always taken.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.view.selectObject(5.0, 5.0, false, false), 1);
        EXPECT_EQ(s.flags(), (std::vector<bool>{false, false, true}));
    }
}

TEST(ViewSelectionTest, ClickWithKeepTogglesAndOrdersTheSelection)
{
    Stack s;
    Recorder recorder;
    s.view.attach(&recorder);
    ASSERT_EQ(s.view.selectObject(5.0, 5.0, false, false), 1);
    EXPECT_EQ(s.c->selectionOrder(), 0);
    // A click without keep first clears the selection, which sends one notification, and then
    // selects, which sends another.
    EXPECT_EQ(recorder.count(NotifySelection), 2); // the clear and the click
    EXPECT_EQ(recorder.codes.back(), NotifySelection);

    // The same click with keep deselects C and gives it -1.
    EXPECT_EQ(s.view.selectObject(5.0, 5.0, true, false), 1);
    EXPECT_FALSE(s.c->selected());
    EXPECT_EQ(s.c->selectionOrder(), -1);
    EXPECT_EQ(s.view.getSelectionText(), "No Selection");

    // Cycling with keep adds the next object below and numbers it on.
    EXPECT_EQ(s.view.selectObject(5.0, 5.0, true, true), 1);
    EXPECT_EQ(s.flags(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(s.b->selectionOrder(), 1);
    s.view.detach(&recorder);
}

TEST(ViewSelectionTest, ClickThatTakesNothingAnswersTheBottomElementsPickResult)
{
    auto locked = [](SmartPtr<Object> o) { o->setEditEnabled(false); return o; };
    auto hidden = [](SmartPtr<Object> o) { o->setVisibleEnabled(false); return o; };
    struct Case
    {
        const char* name;
        std::vector<SmartPtr<Object>> objects;
        int result;
    };
    // Every case has its expected result in the third field. The cases show that a miss at the
    // bottom answers 0 even when a locked object above is hit, and that -2 for a hidden hit comes
    // back only when no locked object is hit.
    const Case cases[] = {
        {"empty list", {}, 0},
        {"miss", {box(100, 100, 10, 10)}, 0},
        {"bottom missed, top hit locked", {box(100, 100, 10, 10), locked(box(5, 5, 10, 10))}, 0},
        {"only a locked bottom hit", {locked(box(5, 5, 10, 10))}, -1},
        {"only a hidden hit", {hidden(box(5, 5, 10, 10))}, -2},
        {"hidden below a locked one", {hidden(box(5, 5, 10, 10)), locked(box(5, 5, 10, 10))}, -1},
        {"hidden above a locked one", {locked(box(5, 5, 10, 10)), hidden(box(5, 5, 10, 10))}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View view;
        for (const SmartPtr<Object>& o : c.objects)
            view.objects().append(o);
        EXPECT_EQ(view.selectObject(5.0, 5.0, false, false), c.result);
        // No case selects anything, whatever the result.
        EXPECT_TRUE(view.selectedObject().isNull());
    }

    // A locked object on top does not hide an editable one below it.
    View view;
    SmartPtr<Object> below = box(5, 5, 10, 10);
    view.objects().append(below);
    view.objects().append(locked(box(5, 5, 10, 10)));
    EXPECT_EQ(view.selectObject(5.0, 5.0, false, false), 1);
    EXPECT_TRUE(below->selected());
}

// Wide spans x 0..100 and small spans 0..10, so the point (80, 5) hits only wide.
TEST(ViewSelectionTest, CycleRestartsWhenThePointNoLongerHitsTheLastPicked)
{
    View view;
    SmartPtr<Object> wide = box(50, 5, 100, 10);
    SmartPtr<Object> small = box(5, 5, 10, 10);
    view.objects().append(wide);
    view.objects().append(small);
    EXPECT_EQ(view.selectObject(5.0, 5.0, false, true), 1);
    EXPECT_TRUE(small->selected());
    // small is not under this point, so nothing is taken and the cycle restarts.
    EXPECT_EQ(view.selectObject(80.0, 5.0, false, true), 0);
    EXPECT_FALSE(wide->selected());
    EXPECT_EQ(view.selectObject(80.0, 5.0, false, true), 1);
    EXPECT_TRUE(wide->selected());
}

TEST(ViewSelectionTest, BandNumbersFromTheTopAndSelectAllKeepsIndices)
{
    View view;
    SmartPtr<Object> a = box(5, 5, 10, 10);
    SmartPtr<Object> b = box(25, 5, 10, 10);
    SmartPtr<Object> c = box(45, 5, 10, 10);
    SmartPtr<Object> outside = box(200, 5, 10, 10);
    for (const SmartPtr<Object>& o : {a, b, c, outside})
        view.objects().append(o);

    // The answer is the result of the bottom element, a.
    EXPECT_EQ(view.selectObject(-1.0, -1.0, 60.0, 20.0, false, false), 1);
    EXPECT_EQ(c->selectionOrder(), 0);
    EXPECT_EQ(b->selectionOrder(), 1);
    EXPECT_EQ(a->selectionOrder(), 2);
    EXPECT_FALSE(outside->selected());
    EXPECT_EQ(view.getFirstSelected(), c);
    EXPECT_EQ(view.getSelectionText(), "Selection of 3 Objects");

    // Select-all selects outside as well but keeps the existing indices.
    view.selectAllObjects();
    EXPECT_TRUE(outside->selected());
    EXPECT_EQ(c->selectionOrder(), 0);
    EXPECT_EQ(a->selectionOrder(), 2);

    // The counter went back to 0: a re-selected by click ties with c and wins
    // as the earlier object in list order.
    view.selectObject(a, false);
    // Only a covers (5, 5) now, so the click with keep adds it alone.
    EXPECT_EQ(view.selectObject(5.0, 5.0, true, false), 1);
    EXPECT_EQ(a->selectionOrder(), 0);
    EXPECT_EQ(view.getFirstSelected(), a);

    // A second band with keep toggles what it covers.
    view.selectObject(20.0, 0.0, 60.0, 20.0, true, false);
    EXPECT_FALSE(b->selected());
    EXPECT_FALSE(c->selected());
    EXPECT_EQ(b->selectionOrder(), -1);
    EXPECT_EQ(c->selectionOrder(), -1);
}

TEST(ViewSelectionTest, RecountCountsAtAnyDepthAndTheTwoSelectedObjectsDiffer)
{
    View view;
    SmartPtr<Object> k = box(1, 1, 2, 2);
    SmartPtr<Object> g = group(0, 0, {box(0, 0, 2, 2), k});
    view.objects().append(box(50, 50, 2, 2));
    view.objects().append(g);
    // g is selected at top level and k inside it, so the selection holds two objects at different
    // depths.
    view.selectObject(g, true);
    view.selectObject(k, true);
    // The plain query returns g, while the counting overload walks the tree, counts both, and
    // returns k.
    EXPECT_EQ(view.selectedObject(), g);
    int count = 0;
    EXPECT_EQ(view.selectedObject(view.objects(), count), k);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(view.getSelectionText(), "Selection of 2 Objects");
    // With two objects selected there is no single name, so the name is empty.
    EXPECT_EQ(view.getSelectionName(), "");

    // Only top-level objects count for the first-selected one.
    view.selectObject(g, false);
    EXPECT_TRUE(view.getFirstSelected().isNull());
    EXPECT_EQ(view.selectedObject(), k);
}

TEST(ViewSelectionTest, SelectionTextNameAndRenaming)
{
    View view;
    Recorder recorder;
    view.attach(&recorder);
    SmartPtr<Object> ellipse(new Ellipse);
    view.objects().append(ellipse);
    view.objects().append(box(5, 5, 10, 10));
    EXPECT_EQ(view.getSelectionText(), "No Selection");

    view.selectObject(ellipse, true);
    // A single selection reports its type name and its own name.
    EXPECT_EQ(view.getSelectionText(), "Selection of 1 " + ellipse->typeName());
    EXPECT_EQ(view.getSelectionName(), ellipse->propertyObject().name);
    recorder.codes.clear();
    view.setObjectName("Gauge");
    EXPECT_EQ(ellipse->propertyObject().name, "Gauge");
    EXPECT_EQ(recorder.codes, std::vector<int>{NotifyObjectName});

    // Two selected: the rename is ignored.
    view.selectAllObjects();
    recorder.codes.clear();
    view.setObjectName("Other");
    EXPECT_EQ(ellipse->propertyObject().name, "Gauge");
    EXPECT_TRUE(recorder.codes.empty());
    view.detach(&recorder);
}

TEST(ViewSelectionTest, PositionOfTheFirstSelectedObjectAddsItsGroups)
{
    View view;
    SmartPtr<Object> inner = box(5, 5, 2, 2);
    view.objects().append(box(-50, -50, 2, 2));
    view.objects().append(group(100, 200, {box(0, 0, 1, 1), group(1, 1, {}), inner}));
    // With nothing selected the position is the zero vector.
    EXPECT_EQ(view.selectedObjectPosition(), glm::vec3(0.0f));
    view.selectObject(inner, true);
    // The group's offset is added to the object's own position: 100 + 5 and 200 + 5.
    EXPECT_EQ(view.selectedObjectPosition(), glm::vec3(105.0f, 205.0f, 0.0f));
}

TEST(ViewSelectionTest, SelectedActionAndTransformationWithTheirOwners)
{
    View view;
    SmartPtr<Object> first = box(0, 0, 2, 2);
    SmartPtr<Object> nested = box(0, 0, 2, 2);
    SmartPtr<Object> last = box(0, 0, 2, 2);
    view.objects().append(first);
    view.objects().append(group(0, 0, {nested}));
    view.objects().append(last);
    SmartPtr<Action> plain = boundAction("a");
    SmartPtr<Action> chosen = boundAction("b");
    SmartPtr<Action> later = boundAction("c");
    first->actions().append(plain);
    nested->actions().append(chosen);
    last->actions().append(later);
    SmartPtr<Transformation> t(new Transformation);
    last->transformations().append(t);

    // Before anything is selected, no owner object is found for an action.
    EXPECT_TRUE(view.selectedActionObject().isNull());
    view.selectObject(last, true);
    EXPECT_EQ(view.selectedActionObject(), last); // falls back to the selected object
    EXPECT_EQ(view.selectedTransformationObject(), last);

    // Two actions are selected. selectedAction returns chosen, which comes first in list order
    // through the group. Its owner is found at depth.
    view.selectAction(later, true);
    view.selectAction(chosen, true);
    EXPECT_EQ(view.selectedAction(), chosen);
    EXPECT_EQ(view.selectedActionObject(), nested);
    EXPECT_TRUE(view.selectedTransformation().isNull());
    view.selectTransformation(t, true);
    EXPECT_EQ(view.selectedTransformation(), t);
    EXPECT_EQ(view.selectedTransformationObject(), last);

    // Clearing without actions keeps their flags; with actions clears them at any depth.
    view.clearSelection(false);
    EXPECT_EQ(view.selectedAction(), chosen);
    EXPECT_FALSE(last->selected());
    view.clearSelection(true);
    EXPECT_TRUE(view.selectedAction().isNull());
    EXPECT_TRUE(view.selectedTransformation().isNull());
    EXPECT_FALSE(later->selected());
}

TEST(ViewSelectionTest, ClearSelectionResetsTheCounterButNotTheIndices)
{
    Stack s;
    // The band spans -10..20 on both axes and covers all three, so the bottom object a gets order
    // 2.
    s.view.selectObject(-10.0, -10.0, 30.0, 30.0, false, false);
    EXPECT_EQ(s.a->selectionOrder(), 2);
    Recorder recorder;
    s.view.attach(&recorder);
    // Clearing sends NotifySticky and then NotifySelection. It keeps each object's index but
    // resets the counter, so the next click gives c order 0 again.
    s.view.clearSelection(false);
    EXPECT_EQ(s.flags(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(s.a->selectionOrder(), 2);
    EXPECT_EQ(recorder.codes, (std::vector<int>{NotifySticky, NotifySelection}));
    EXPECT_EQ(s.view.selectObject(5.0, 5.0, true, false), 1);
    EXPECT_EQ(s.c->selectionOrder(), 0);
    s.view.detach(&recorder);
}

TEST(ViewSelectionTest, FindAndSelectVariableMarksBoundObjectsAtAnyDepth)
{
    View view;
    SmartPtr<Object> bound = box(0, 0, 2, 2);
    SmartPtr<Object> nested = box(0, 0, 2, 2);
    SmartPtr<Object> other = box(0, 0, 2, 2);
    SmartPtr<Object> wasSelected = box(0, 0, 2, 2);
    bound->actions().append(boundAction("Src.v"));
    nested->actions().append(boundAction("Src.v"));
    other->actions().append(boundAction("Src.w"));
    SmartPtr<Object> g = group(0, 0, {nested});
    for (const SmartPtr<Object>& o : {bound, g, other, wasSelected})
        view.objects().append(o);
    view.selectObject(wasSelected, true);

    // The overload without a list clears the old selection first, so wasSelected is dropped. Only
    // objects whose own actions use "Src.v" are selected, never their group.
    view.findAndSelectVariable("Src.v");
    EXPECT_TRUE(bound->selected());
    EXPECT_TRUE(nested->selected());
    EXPECT_FALSE(g->selected());
    EXPECT_FALSE(other->selected());
    EXPECT_FALSE(wasSelected->selected());
}

TEST(ViewSelectionTest, NodesArePickedAndSelectedOnSelectedTopLevelObjectsOnly)
{
    View view;
    auto withNode = [](int id) {
        TestObject* o = new TestObject;
        o->setBox(0, 0, 10, 10);
        EditNode node;
        node.id = id;
        node.type = 1;
        o->nodes().push_back(node);
        return SmartPtr<Object>(o);
    };
    SmartPtr<Object> unselected = withNode(3);
    SmartPtr<Object> empty = box(0, 0, 10, 10);
    SmartPtr<Object> selected = withNode(1);
    for (const SmartPtr<Object>& o : {unselected, empty, selected})
        view.objects().append(o);
    // Before any selection the pick answers 0, even though unselected holds a node under the
    // point.
    EXPECT_EQ(view.pickNode(0.0, 0.0), 0);
    view.selectObject(empty, true);
    view.selectObject(selected, true);
    // Only the selected object's node is considered. The point (100, 100) lies outside it and
    // answers 0.
    EXPECT_EQ(view.pickNode(1.0, 1.0), 1);
    EXPECT_EQ(view.pickNode(100.0, 100.0), 0);
    // selectNode marks the node only on selected top-level objects, so unselected keeps its node
    // cleared.
    view.selectNode(1, true);
    EXPECT_TRUE(selected->editNodes()[0].selected);
    EXPECT_FALSE(unselected->editNodes()[0].selected);
}

TEST(ViewSelectionTest, ViewSizeSpansAllTopLevelObjects)
{
    View view;
    double b[4] = {1, 1, 1, 1};
    // An empty view writes zeros over the preset ones.
    view.getViewSize(b[0], b[1], b[2], b[3]);
    EXPECT_EQ(std::vector<double>(b, b + 4), (std::vector<double>{0, 0, 0, 0}));
    view.objects().append(box(10, 10, 4, 4));
    view.objects().append(box(-10, 20, 2, 6));
    view.getViewSize(b[0], b[1], b[2], b[3]);
    // The values come out as xmin, xmax, ymin, ymax. The first box spans 8..12 on both axes and
    // the second spans x -11..-9 and y 17..23, which gives -11, 12, 8 and 23.
    EXPECT_EQ(std::vector<double>(b, b + 4), (std::vector<double>{-11, 12, 8, 23}));
}

TEST(ViewSelectionTest, SelectingAnEmptyHandleIsRefused)
{
    View view;
    view.objects().append(box(0, 0, 2, 2));
    // Each selector answers 0 for a null handle and leaves nothing selected.
    EXPECT_EQ(view.selectObject(SmartPtr<Object>(), true), 0);
    EXPECT_EQ(view.selectAction(SmartPtr<Action>(), true), 0);
    EXPECT_EQ(view.selectTransformation(SmartPtr<Transformation>(), true), 0);
    EXPECT_TRUE(view.selectedObject().isNull());
}
