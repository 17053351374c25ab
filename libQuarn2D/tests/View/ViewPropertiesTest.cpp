// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Group.h"
#include "Model/Polygon.h"
#include "Foundation/Observer.h"
#include "View/View.h"
#include "support/PolygonSupport.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quarn2D;
using QuarnTest::TestObject;

namespace {

// Checks how a View applies property records to its selection and reads them back. Tree builds
// three top-level entries from TestObject boxes, two of them groups with nested children. Recorder
// collects the codes an Observer receives, so an empty list shows that no notification was sent.
// Fill and line records reach every descendant of a selected group and apply only the fields in
// their changed mask. Object records reach only objects that are selected themselves, and getters
// read the first selected object in pre-order.
struct Recorder : Observer
{
    void update(Model*, int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// Callers pass only boxes, or check type() first.
TestObject* testObject(const SmartPtr<Object>& object)
{
    return static_cast<TestObject*>(object.get());
}

SmartPtr<Object> box(double x)
{
    TestObject* object = new TestObject;
    object->setBox(x, 0, 10, 10);
    return SmartPtr<Object>(object);
}

// The group's x is set through a record that marks only ChangedX. Children keep their own x, which
// counts relative to the group.
SmartPtr<Object> group(double x, std::vector<SmartPtr<Object>> children)
{
    SmartPtr<Object> g(new Group);
    PropertyObject place;
    place.x = x;
    place.setChangedProp(PropertyObject::ChangedX);
    g->setPropertyObject(place);
    for (SmartPtr<Object>& child : children)
        g->objects().append(child);
    return g;
}

// top: [loose, outer{member, inner{deep}}, other{picked}]
struct Tree
{
    // Members are initialised in declaration order before this body runs, so every object exists
    // when the top level gets loose, outer and other.
    Tree()
    {
        view.objects().append(loose);
        view.objects().append(outer);
        view.objects().append(other);
    }
    View view;
    SmartPtr<Object> loose = box(-50);
    SmartPtr<Object> deep = box(3);
    SmartPtr<Object> member = box(2);
    SmartPtr<Object> inner = group(1, {deep});
    SmartPtr<Object> outer = group(100, {member, inner});
    SmartPtr<Object> picked = box(4);
    SmartPtr<Object> other = group(200, {picked});
    // Lists every object in pre-order, each group before its children.
    std::vector<SmartPtr<Object>> all() const
    {
        return {loose, outer, member, inner, deep, other, picked};
    }
};

const Color red(255, 0, 0, 255);

} // namespace

TEST(ViewPropertiesTest, NothingSelectedChangesNothingAndReadsDefaults)
{
    Tree t;
    Recorder recorder;
    t.view.attach(&recorder);
    PropertyFill fill;
    fill.setColor(red);
    PropertyObject place;
    place.x = 999;
    // With nothing selected, none of these three setters may change any object.
    t.view.setPropertyFill(fill);
    t.view.setPropertyObject(place);
    PropertyLine line;
    line.setLineWidth(9);
    t.view.setPropertyLine(line);
    for (const SmartPtr<Object>& o : t.all()) {
        EXPECT_NE(o->propertyFill().color(), red);
        EXPECT_NE(o->x(), 999.0);
        EXPECT_FALSE(o->type() == TestObject::kType && testObject(o)->recalcPending());
    }
    EXPECT_TRUE(recorder.codes.empty());

    // With nothing selected the getter gives defaults, with a mask that has every bit set.
    const PropertyFill read = t.view.getSelectedPropertyFill();
    EXPECT_EQ(read.color(), Color(0, 0, 255, 255));
    EXPECT_EQ(read.fillType(), PropertyFill::FillSolid);
    EXPECT_EQ(read.changedProp(), 0xFFFFFFFFu);
    EXPECT_EQ(t.view.getSelectedPropertyObject().name, PropertyObject().name);
    t.view.detach(&recorder);
}

TEST(ViewPropertiesTest, StyleRecordReachesEveryDescendantOfASelectedGroup)
{
    Tree t;
    PropertyFill before;
    before.setColor2(Color(1, 2, 3, 255));
    before.setFillPatternId(7);
    for (const SmartPtr<Object>& o : t.all())
        o->setPropertyFill(before);
    // Only outer is selected, so its subtree is outer, member, inner and deep.
    t.view.selectObject(t.outer, true);

    PropertyFill fill;
    fill.setColor(red);
    fill.setColor2(Color(9, 9, 9, 255));
    fill.setChangedProp(PropertyFill::ChangedColor);
    // Only ChangedColor is marked, so on all four objects color2 stays (1, 2, 3) and the pattern
    // stays 7.
    t.view.setPropertyFill(fill);
    for (const SmartPtr<Object>& o : {t.outer, t.member, t.inner, t.deep}) {
        EXPECT_EQ(o->propertyFill().color(), red);
        EXPECT_EQ(o->propertyFill().color2(), Color(1, 2, 3, 255));
        EXPECT_EQ(o->propertyFill().fillPatternId(), 7);
    }
    for (const SmartPtr<Object>& o : {t.loose, t.other, t.picked})
        EXPECT_NE(o->propertyFill().color(), red);

    // A line record also marks what it reached for rebuilding.
    PropertyLine line;
    line.setLineWidth(6);
    line.setChangedProp(PropertyLine::ChangedLineWidth);
    // The line record marks each TestObject it reached for rebuilding. loose is outside the
    // selection and stays unmarked.
    t.view.setPropertyLine(line);
    EXPECT_EQ(t.deep->propertyLine().lineWidth(), 6);
    EXPECT_TRUE(testObject(t.deep)->recalcPending());
    EXPECT_TRUE(testObject(t.member)->recalcPending());
    EXPECT_FALSE(testObject(t.loose)->recalcPending());
}

TEST(ViewPropertiesTest, ObjectRecordReachesOnlyObjectsSelectedThemselves)
{
    Tree t;
    t.view.selectObject(t.outer, true);
    t.view.selectObject(t.picked, true);
    PropertyObject place;
    place.x = 42;
    place.y = 77;
    place.setChangedProp(PropertyObject::ChangedX);
    // Only x is marked, so y 77 is ignored. outer and picked are selected themselves and move to
    // 42, while member and deep keep their x relative to the group.
    t.view.setPropertyObject(place);

    EXPECT_EQ(t.outer->x(), 42.0);
    EXPECT_EQ(t.outer->y(), 0.0);
    EXPECT_EQ(t.member->x(), 2.0); // keeps its place relative to the group
    EXPECT_EQ(t.deep->x(), 3.0);
    EXPECT_EQ(t.picked->x(), 42.0); // selected inside an unselected group
    EXPECT_EQ(t.other->x(), 200.0);
    EXPECT_EQ(t.loose->x(), -50.0);
}

TEST(ViewPropertiesTest, RecursiveFormsTakeForceAndWorkOnTheGroupContentList)
{
    Tree t;
    PropertyText text;
    text.text = "forced";
    // The forced text form reaches picked, the group's child, while the object form stops at the
    // group even with force set.
    t.view.setPropertyText(t.other, text, true);
    EXPECT_EQ(t.other->propertyText().text, "forced");
    EXPECT_EQ(t.picked->propertyText().text, "forced");
    EXPECT_NE(t.loose->propertyText().text, "forced");

    PropertyObject place;
    place.x = 5;
    place.setChangedProp(PropertyObject::ChangedX);
    t.view.setPropertyObject(t.other, place, true);
    EXPECT_EQ(t.other->x(), 5.0);
    EXPECT_EQ(t.picked->x(), 4.0); // object records are never forced on children

    // A group-content view applies to the group's children.
    View content;
    // content shows the children of outer. Its rectangle record reaches the selected member but
    // not deep, inside the unselected inner.
    ASSERT_TRUE(content.loadView(&t.view, t.outer));
    content.selectObject(t.member, true);
    PropertyRectangle size;
    size.width = 33;
    content.setPropertyRectangle(size);
    EXPECT_EQ(t.member->propertyRectangle().width, 33.0);
    EXPECT_NE(t.deep->propertyRectangle().width, 33.0);
}

TEST(ViewPropertiesTest, GettersReadTheFirstSelectedObjectWithItsMask)
{
    Tree t;
    // picked is selected first and member second. Pre-order still puts member first, so member is
    // read, together with the ChangedClosed mask that was set.
    t.view.selectObject(t.picked, true);
    t.view.selectObject(t.member, true);
    PropertyPolygon polygon;
    polygon.closed = true;
    polygon.setChangedProp(PropertyPolygon::ChangedClosed);
    t.view.setPropertyPolygon(polygon);

    // member comes before picked in pre-order.
    const PropertyPolygon read = t.view.getSelectedPropertyPolygon();
    EXPECT_TRUE(read.closed);
    EXPECT_EQ(read.changedProp(), PropertyPolygon::ChangedClosed);
    EXPECT_EQ(t.view.getSelectedPropertyObject().name, t.member->propertyObject().name);

    PropertyEllipse ellipse;
    ellipse.a1 = 45;
    // Both selected objects take the ellipse record, as picked's a1 shows.
    t.view.setPropertyEllipse(ellipse);
    EXPECT_EQ(t.view.getSelectedPropertyEllipse().a1, 45.0);
    EXPECT_EQ(t.picked->propertyEllipse().a1, 45.0);
    PropertyLine line;
    line.setLineWidth(4);
    t.view.setPropertyLine(line);
    EXPECT_EQ(t.view.getSelectedPropertyLine().lineWidth(), 4);
    EXPECT_EQ(t.view.getSelectedPropertyRectangle().width, t.member->propertyRectangle().width);
    EXPECT_EQ(t.view.getSelectedPropertyText().text, t.member->propertyText().text);
}

TEST(ViewPropertiesTest, PolygonClosedSetsOnlyTheFlagAndKeepsEachObjectsPoints)
{
    using QuarnTest::point;
    auto polygon = [](std::vector<QuarnTest::Point> points) {
        auto* p = new Polygon;
        QuarnTest::setPoints(*p, points);
        return SmartPtr<Object>(p);
    };
    SmartPtr<Object> first = polygon({point(0, 0), point(40, 0), point(40, 30)});
    SmartPtr<Object> second = polygon({point(-5, -5), point(-50, 10), point(0, 70), point(20, 20)});
    SmartPtr<Object> member = polygon({point(1, 1), point(9, 1), point(5, 8)});
    SmartPtr<Object> loose = polygon({point(100, 0), point(140, 0), point(120, 30)});
    View view;
    view.objects().append(first);
    view.objects().append(second);
    view.objects().append(group(0, {member}));
    view.objects().append(loose);
    // Every top-level entry except loose is selected, including the group that holds member.
    for (const SmartPtr<Object>& o : view.objects())
        view.selectObject(o, o != loose);
    auto pointsOf = [](const SmartPtr<Object>& o) {
        std::vector<glm::vec3> out;
        for (const QuarnTest::Point& p : o->propertyPolygon().points)
            out.push_back(p.position);
        return out;
    };
    const std::vector<SmartPtr<Object>> reached = {first, second, member};
    std::vector<std::vector<glm::vec3>> before;
    for (const SmartPtr<Object>& o : reached)
        before.push_back(pointsOf(o));
    // This is the outline size while first is still open, so the closing segment shows up as added
    // triangles.
    const size_t openOutline = static_cast<Polygon*>(first.get())->outlineTriangles().size();
    Recorder recorder;
    view.attach(&recorder);

    // Only the closed flag changes: the points stay, no notification is sent and the view is not
    // marked edited, though the outline is rebuilt.
    view.setPolygonClosed(true);
    for (size_t i = 0; i < reached.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(reached[i]->propertyPolygon().closed);
        EXPECT_EQ(pointsOf(reached[i]), before[i]);
    }
    EXPECT_FALSE(loose->propertyPolygon().closed);
    // The closing segment is drawn: the outline was rebuilt.
    EXPECT_GT(static_cast<Polygon*>(first.get())->outlineTriangles().size(), openOutline);
    EXPECT_TRUE(recorder.codes.empty());
    EXPECT_FALSE(view.edited());

    // Opening again clears the flag and still keeps the points.
    view.setPolygonClosed(false);
    EXPECT_FALSE(second->propertyPolygon().closed);
    EXPECT_EQ(pointsOf(second), before[1]);
    view.detach(&recorder);
}
