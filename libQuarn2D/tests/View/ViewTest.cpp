// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Group.h"
#include "Foundation/Observer.h"
#include "Model/Rectangle.h"
#include "View/View.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Quarn2D;
using QuarnTest::TestObject;

namespace {

// Observer that keeps every notification code in arrival order, so a test can compare the exact
// sequence a View sent after attach; the Model pointer is ignored.
struct Recorder : Observer
{
    void update(Model*, int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

SmartPtr<Object> makeObject()
{
    return SmartPtr<Object>(new TestObject);
}

// Takes the children by value and appends each in the given order, so the group and the caller
// hold the same child objects.
SmartPtr<Object> makeGroup(std::vector<SmartPtr<Object>> children)
{
    SmartPtr<Object> group(new Group);
    for (SmartPtr<Object>& child : children)
        group->objects().append(child);
    return group;
}

// Gives N for a name of the form "defaultN.q2d" and -1 when the prefix or suffix is missing or
// nothing lies between them. Example: "default7.q2d" has 12 characters, so the middle is substr(7,
// 12 - 7 - 4) = "7", giving 7; "default.q2d" has 11 characters, which is not more than 7 + 4, so
// it gives -1.
int defaultNumber(const std::string& name)
{
    const std::string prefix = "default";
    const std::string suffix = ".q2d";
    // The length check comes before the suffix compare, so a name that fits only one of prefix and
    // suffix cannot be read as both overlapping.
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() <= prefix.size() + suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return -1;
    return std::stoi(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

} // namespace

// The first view's number is read back rather than fixed, so the test holds whatever default names
// Views made earlier took; only the step of one between the two views is required.
TEST(ViewTest, NewViewsTakeSuccessiveDefaultNamesAndStartEmpty)
{
    View first;
    View second;
    const int n = defaultNumber(first.getName());
    ASSERT_GE(n, 0) << first.getName();
    EXPECT_EQ(second.getName(), "default" + std::to_string(n + 1) + ".q2d");

    EXPECT_TRUE(first.objects().empty());
    EXPECT_TRUE(first.dataSources().empty());
    EXPECT_EQ(first.data()->mWorkspace.width(), Workspace().width());
    EXPECT_TRUE(first.data()->mHelpers.empty());
    EXPECT_FALSE(first.runMode());
    EXPECT_FALSE(first.getPause());
    EXPECT_FALSE(first.edited());
    EXPECT_FALSE(first.isGroupContent());
    EXPECT_EQ(first.parentView(), nullptr);
    EXPECT_EQ(first.getZoom(), 1.0);
    EXPECT_EQ(first.editMode(), EditMoveResize);
    // Eleven sticky points, indices 0 through 10, are all at the origin on a new view.
    for (unsigned i = 0; i <= 10; ++i)
        EXPECT_EQ(first.sticky(i), glm::vec3(0.0f)) << i;
}

TEST(ViewTest, PixelsMapToDrawingPointsAndBack)
{
    View view;
    // The third argument is not checked by anything in this test.
    view.setWindowSize(800, 600, 123);
    view.setZoom(2);
    view.setCenter(10, 20);
    // Worked values: 800 pixels at zoom 2 span 400 units centred on x 10, giving -190 to 210; 600
    // pixels span 300 units centred on y 20, giving -130 to 170.
    view.calcWin();
    EXPECT_DOUBLE_EQ(view.getXmin(), -190);
    EXPECT_DOUBLE_EQ(view.getYmin(), -130);
    EXPECT_DOUBLE_EQ(view.getXmax(), 210);
    EXPECT_DOUBLE_EQ(view.getYmax(), 170);

    // Two corners, the centre and an off-centre pixel must each survive pixel to drawing to pixel
    // exactly.
    const double pixels[][2] = {{0, 0}, {800, 600}, {400, 300}, {13, 577}};
    for (const auto& p : pixels) {
        double x = 0, y = 0, px = 0, py = 0;
        view.screenpix2draw(p[0], p[1], &x, &y);
        view.draw2screenpix(x, y, &px, &py);
        EXPECT_DOUBLE_EQ(px, p[0]);
        EXPECT_DOUBLE_EQ(py, p[1]);
    }
    double x = 0, y = 0;
    // The middle pixel of an 800x600 window lands on the centre set above.
    view.screenpix2draw(400, 300, &x, &y);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, 20);
}

TEST(ViewTest, ZoomIsClampedAndNotifiedOncePerCall)
{
    // The lower bound as the clamp stores it; the plain 0.001 compares below it, so the "just
    // below" case is raised to it.
    const double lowest = 0.0010000000474974513;
    const struct
    {
        const char* name;
        double zoom;
        double expected;
    } cases[] = {
        {"inside", 2.5, 2.5},
        {"above", 1000, 100},
        {"upper bound", 100, 100},
        {"zero", 0, lowest},
        {"negative", -5, lowest},
        {"just below", 0.001, lowest},
        {"nan", std::numeric_limits<double>::quiet_NaN(), 100},
        {"infinite", std::numeric_limits<double>::infinity(), 100},
    };
    View view;
    // A 100-pixel wide window makes the visible width 100 / zoom, for example 40 units at zoom 2.5
    // and 1 unit at the clamped 100.
    view.setWindowSize(100, 100, 0);
    Recorder recorder;
    view.attach(&recorder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared per case, so each setZoom must send exactly one NotifyZoom, clamped
        // or not.
        recorder.codes.clear();
        view.setZoom(c.zoom);
        EXPECT_EQ(view.getZoom(), c.expected);
        EXPECT_EQ(recorder.codes, std::vector<int>{NotifyZoom});
        // The visible window follows the new zoom.
        EXPECT_DOUBLE_EQ(view.getXmax() - view.getXmin(), 100 / c.expected);
    }
    // The same value again still notifies.
    recorder.codes.clear();
    // The last case already left the zoom at 100, so this call changes nothing and is still
    // reported.
    view.setZoom(100);
    EXPECT_EQ(recorder.codes.size(), 1u);
    view.detach(&recorder);
}

TEST(ViewTest, EditedNotifiesOnChangeAndGroupContentForwardsToItsParent)
{
    View parent;
    Recorder parentRecorder;
    parent.attach(&parentRecorder);
    // The second call repeats the current value and sends nothing; the later change back to false
    // sends the second code.
    parent.setEdited(true);
    parent.setEdited(true);
    EXPECT_EQ(parentRecorder.codes, std::vector<int>{NotifyEdited});
    parent.setEdited(false);
    EXPECT_EQ(parentRecorder.codes.size(), 2u);
    EXPECT_FALSE(parent.edited());

    SmartPtr<Object> group = makeGroup({makeObject()});
    parent.objects().append(group);
    View content;
    Recorder contentRecorder;
    content.attach(&contentRecorder);
    ASSERT_TRUE(content.loadView(&parent, group));
    parentRecorder.codes.clear();
    // On a group-content view the flag and its notification go to the parent; the content view's
    // own flag stays false and its observers hear nothing.
    content.setEdited(true);
    EXPECT_TRUE(parent.edited());
    EXPECT_FALSE(content.edited());
    EXPECT_EQ(parentRecorder.codes, std::vector<int>{NotifyEdited});
    EXPECT_TRUE(contentRecorder.codes.empty());
    parent.detach(&parentRecorder);
    content.detach(&contentRecorder);
}

TEST(ViewTest, GroupContentViewWorksOnTheGroupAndTheParentData)
{
    View parent;
    SmartPtr<Object> child = makeObject();
    SmartPtr<Object> group = makeGroup({child});
    // The ChangedName flag makes setPropertyObject apply the name, which the content view then
    // takes as its own.
    PropertyObject name;
    name.setChangedProp(PropertyObject::ChangedName);
    name.name = "Knob";
    group->setPropertyObject(name);
    parent.objects().append(group);

    View content;
    // Without a parent view the load fails and leaves the view an ordinary one.
    EXPECT_FALSE(content.loadView(nullptr, group));
    EXPECT_FALSE(content.isGroupContent());
    ASSERT_TRUE(content.loadView(&parent, group));
    EXPECT_TRUE(content.isGroupContent());
    EXPECT_EQ(content.parentView(), &parent);
    EXPECT_EQ(content.getName(), "Knob");
    // The object list is the group's own child list, while workspace data and data sources are the
    // parent's, shared by address.
    EXPECT_EQ(&content.objects(), &group->objects());
    EXPECT_EQ(content.data(), parent.data());
    EXPECT_EQ(&content.dataSources(), &parent.dataSources());
    EXPECT_EQ(content.getObjectById(child->id()), child);

    EXPECT_TRUE(parent.checkGroup());
    EXPECT_TRUE(content.checkGroup());
    // Once the group is out of the parent's list, the content view no longer counts as valid.
    parent.objects().remove(group);
    EXPECT_FALSE(content.checkGroup());
}

TEST(ViewTest, GetObjectByIdSearchesDepthFirstInPreOrder)
{
    View view;
    SmartPtr<Object> deep = makeObject();
    // The deep object sits three group levels down, behind a plain sibling, so the search must
    // recurse through nested groups.
    SmartPtr<Object> outer = makeGroup({makeObject(), makeGroup({makeGroup({deep})})});
    view.objects().append(makeObject());
    view.objects().append(outer);
    EXPECT_EQ(view.getObjectById(deep->id()), deep);
    EXPECT_EQ(view.getObjectById(outer->id()), outer);
    EXPECT_TRUE(view.getObjectById(deep->id() + 1000).isNull());

    // Clones keep the id: a parent comes before its children, earlier
    // siblings before later ones.
    View twins;
    SmartPtr<Object> a = makeObject();
    // The clones share a's id; inner is reached through holder, which comes before later in the
    // top-level list.
    SmartPtr<Object> inner(a->clone());
    SmartPtr<Object> later(a->clone());
    SmartPtr<Object> holder = makeGroup({inner});
    twins.objects().append(holder);
    twins.objects().append(later);
    EXPECT_EQ(twins.getObjectById(a->id()), inner);
    // A clone placed before holder at top level is now met first, so the result is no longer
    // inner.
    twins.objects().insertBefore(holder, SmartPtr<Object>(a->clone()));
    EXPECT_NE(twins.getObjectById(a->id()), inner);
}

TEST(ViewTest, ParentFindsTheHolderOfAnObject)
{
    View view;
    SmartPtr<Object> top = makeObject();
    SmartPtr<Object> child = makeObject();
    SmartPtr<Object> inner = makeGroup({child});
    SmartPtr<Object> outer = makeGroup({makeObject(), inner});
    view.objects().append(top);
    view.objects().append(outer);

    // Gives the group whose list holds the object, and null both for a top-level object and for
    // one not in the tree.
    EXPECT_EQ(view.parent(view.objects(), child, SmartPtr<Object>()), inner);
    EXPECT_EQ(view.parent(view.objects(), inner, SmartPtr<Object>()), outer);
    EXPECT_TRUE(view.parent(view.objects(), top, SmartPtr<Object>()).isNull());
    SmartPtr<Object> stranger = makeObject();
    EXPECT_TRUE(view.parent(view.objects(), stranger, SmartPtr<Object>()).isNull());
}

TEST(ViewTest, RecalcGroupsRecentresTopLevelGroups)
{
    View view;
    // The SmartPtr made below takes ownership of the raw pointer.
    Rectangle* rectangle = new Rectangle;
    rectangle->moveTo(20, 0);
    SmartPtr<Object> child(rectangle);
    SmartPtr<Object> group = makeGroup({child});
    view.objects().append(makeObject());
    view.objects().append(group);
    // Before recalculation the group is still at 0 while its child is at 20.
    EXPECT_EQ(group->x(), 0.0);
    view.recalcGroups();
    // The group moves onto its content at 20 and the child becomes 0 relative to it, so the
    // child's place in the drawing stays the same.
    EXPECT_NEAR(group->x(), 20.0, 1e-4);
    EXPECT_NEAR(child->x(), 0.0, 1e-4);
}

TEST(ViewTest, CheckOverlapIncludesTheBounds)
{
    const struct
    {
        const char* name;
        double a, b, c, d;
        bool overlap;
    } cases[] = {
        {"apart", 0, 1, 2, 3, false},
        {"apart other side", 2, 3, 0, 1, false},
        {"touching", 0, 1, 1, 2, true},
        {"touching other side", 1, 2, 0, 1, true},
        {"inside", 1, 2, 0, 3, true},
        {"around", 0, 3, 1, 2, true},
        {"crossing", 0, 2, 1, 3, true},
        {"same", 1, 2, 1, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Intervals [a, b] and [c, d] overlap when they share any point, shared end points
        // included.
        EXPECT_EQ(View::checkOverlap(c.a, c.b, c.c, c.d), c.overlap);
    }
}
