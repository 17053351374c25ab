// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Ellipse.h"
#include "Model/Group.h"
#include "Model/Rectangle.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quarn2D;

namespace {

// Builds a sharp-cornered w by h rectangle centred on (x, y). moveTo places the centre, so
// makeRect(0, 0) spans -5..5 on both axes at the default size. The returned pointer owns the new
// Rectangle.
SmartPtr<Object> makeRect(double x, double y, double w = 10, double h = 10)
{
    Rectangle* r = new Rectangle;
    PropertyRectangle rec;
    rec.width = w;
    rec.height = h;
    rec.radiusX = rec.radiusY = 0.0;
    r->setPropertyRectangle(rec);
    r->moveTo(x, y);
    // The vertex list is built before returning so the rectangle's outline matches its record
    // before any group measures it.
    r->calcVertexList();
    return SmartPtr<Object>(r);
}

// Two 10 x 10 rectangles at (0, 0) and (30, 0), grouped and re-centred.
struct Pair
{
    // The default member initialisers run before this body, so both rectangles already exist when
    // they are appended. The rectangles span x -5..5 and 25..35, so recalcGroup puts the group at
    // (15, 0) with a 40 by 10 box and shifts the children to x = -15 and 15 in the group's frame.
    Pair()
    {
        group.objects().append(left);
        group.objects().append(right);
        group.recalcGroup();
    }
    // The children are held by SmartPtr, so a test keeps handles to the same objects the group
    // holds and can read their group-relative placement directly.
    Group group;
    SmartPtr<Object> left = makeRect(0, 0);
    SmartPtr<Object> right = makeRect(30, 0);
};

// Checks centre position and size within 1e-4, which absorbs float rounding from the matrix
// arithmetic.
void expectAt(const Object& o, double x, double y, double w, double h)
{
    EXPECT_NEAR(o.x(), x, 1e-4);
    EXPECT_NEAR(o.y(), y, 1e-4);
    EXPECT_NEAR(o.width(), w, 1e-4);
    EXPECT_NEAR(o.height(), h, 1e-4);
}

} // namespace

TEST(GroupTest, NewGroupIsNamedAfterItsIdAndEmpty)
{
    Group g;
    EXPECT_EQ(g.type(), ObjectGroup);
    EXPECT_EQ(g.typeName(), "Group");
    EXPECT_EQ(g.propertyObject().name, "Group " + std::to_string(g.id()));
    EXPECT_TRUE(g.objects().empty());

    // With no children, recalcGroup drops the earlier moveTo(5, 6) and leaves the group at the
    // origin with no size. calcCenter then overwrites both outputs with zero rather than leaving
    // the 1s.
    g.moveTo(5, 6);
    g.recalcGroup();
    expectAt(g, 0, 0, 0, 0);
    double cx = 1, cy = 1;
    g.calcCenter(cx, cy);
    EXPECT_EQ(cx, 0.0);
    EXPECT_EQ(cy, 0.0);
}

TEST(GroupTest, RecalcGroupCentresOnTheChildrenAndKeepsThemInPlace)
{
    Pair p;
    expectAt(p.group, 15, 0, 40, 10);
    EXPECT_NEAR(p.left->x(), -15, 1e-4);
    EXPECT_NEAR(p.right->x(), 15, 1e-4);

    // Handles in drawing coordinates, numbered clockwise from the upper left.
    const struct
    {
        int handle;
        float x, y;
    } handles[] = {{1, -5, 5}, {2, 15, 5}, {3, 35, 5}, {4, 35, 0}, {5, 35, -5},
                   {6, 15, -5}, {7, -5, -5}, {8, -5, 0}, {9, 15, 0}};
    // The handles lie on the group's 40 by 10 box around (15, 0), with x at -5, 15 or 35 and y at
    // -5, 0 or 5, and handle 9 at the centre.
    for (const auto& h : handles) {
        SCOPED_TRACE(h.handle);
        EXPECT_NEAR(p.group.sticky(h.handle).x, h.x, 1e-4);
        EXPECT_NEAR(p.group.sticky(h.handle).y, h.y, 1e-4);
    }

    // The selection outline is in the group's own frame, half of 40 by 10 either side of zero. It
    // closes the loop by repeating the first corner as the fifth vertex.
    const std::vector<glmx::vertex3> box = p.group.selectionVertexList();
    ASSERT_EQ(box.size(), 5u);
    EXPECT_EQ(box[0].vertex, glm::vec3(-20, -5, 0));
    EXPECT_EQ(box[2].vertex, glm::vec3(20, 5, 0));
    EXPECT_EQ(box[4].vertex, box[0].vertex);

    // A move shifts only the group; children stay relative to it.
    p.group.move(100, 0);
    EXPECT_NEAR(p.left->x(), -15, 1e-4);
    // Re-centring after the move finds the children still centred on zero in the group's frame, so
    // the group stays at 115 and no child is shifted.
    p.group.recalcGroup();
    expectAt(p.group, 115, 0, 40, 10);
    EXPECT_NEAR(p.left->x(), -15, 1e-4);
}

TEST(GroupTest, CalcOutlineMapsTheBoxThroughTheTransformations)
{
    Pair p;
    // A scale transformation on axis 1 with value 3 triples only the height: 10 becomes 30 while
    // the width stays 40, and handle 1 rises to half of 30.
    Transformation* scale = new Transformation;
    scale->setType(TransformationScale);
    TransformationParameterScale param;
    param.axis = 1;
    scale->setTransformationParameterScale(param);
    scale->setValue(3.0);
    p.group.transformations().append(SmartPtr<Transformation>(scale));
    p.group.calcOutline();
    expectAt(p.group, 15, 0, 40, 30);
    EXPECT_NEAR(p.group.sticky(1).y, 15, 1e-4);
    // calcCenter measures the children only.
    double cx = 1, cy = 1;
    p.group.calcCenter(cx, cy);
    // After calcCenter the group's height is back to the children's 10. The centre is zero because
    // the children sit symmetrically at -15 and 15.
    EXPECT_NEAR(p.group.height(), 10, 1e-4);
    EXPECT_NEAR(cx, 0, 1e-4);
    EXPECT_NEAR(cy, 0, 1e-4);
}

TEST(GroupTest, RotateTurnsTheChildrenAboutThePivot)
{
    Pair p;
    // A quarter turn about the group's own centre moves the left child from (-15, 0) to (0, -15)
    // and the right child to (0, 15), so the box becomes 10 by 40. The children's matrices carry
    // the rotation (matrix()[0][1] = sin 90 = 1), while the group's matrix stays identity.
    p.group.rotate(15, 0, 90);
    expectAt(p.group, 15, 0, 10, 40);
    EXPECT_NEAR(p.left->x(), 0, 1e-4);
    EXPECT_NEAR(p.left->y(), -15, 1e-4);
    EXPECT_NEAR(p.right->x(), 0, 1e-4);
    EXPECT_NEAR(p.right->y(), 15, 1e-4);
    EXPECT_EQ(p.group.matrix(), glm::mat4(1.0f));
    EXPECT_NEAR(p.left->matrix()[0][1], 1.0f, 1e-6);

    // Off-centre pivot: the group follows its children's new box.
    Pair q;
    // Turning about (0, 0) carries the group centre (15, 0) to (0, 15). The children's offsets
    // match the centred case because only the pivot differs.
    q.group.rotate(0, 0, 90);
    expectAt(q.group, 0, 15, 10, 40);
    EXPECT_NEAR(q.left->y(), -15, 1e-4);
}

TEST(GroupTest, ResizeScalesAboutTheCentreThroughTheChildMatrices)
{
    Pair p;
    // Resizing from 40 by 10 to 80 by 20 doubles both axes. The child offsets go from -15 and 15
    // to -30 and 30, and the left child's width doubles through its matrix.
    p.group.resize(80, 20);
    expectAt(p.group, 15, 0, 80, 20);
    EXPECT_NEAR(p.left->x(), -30, 1e-4);
    EXPECT_NEAR(p.right->x(), 30, 1e-4);
    EXPECT_NEAR(p.left->width(), 20, 1e-4);
    // No drag end: the record keeps its size, the matrix the scale.
    EXPECT_DOUBLE_EQ(p.left->propertyRectangle().width, 10);
    EXPECT_NEAR(p.left->matrix()[0][0], 2.0f, 1e-6);

    // scale(sx, sy) goes through the same resize.
    Pair q;
    // Factors 0.5 and 2 turn 40 by 10 into 20 by 20 and halve the right child's offset from 15 to
    // 7.5.
    q.group.scale(0.5, 2.0);
    expectAt(q.group, 15, 0, 20, 20);
    EXPECT_NEAR(q.right->x(), 7.5, 1e-4);

    // Scaling about a point moves the group and bakes the scale into the
    // children; the group's own matrix keeps none of it.
    Pair s;
    // About (15, 10) with factors 2 and 3, the group centre (15, 0) keeps its x, and its y becomes
    // 10 + (0 - 10) * 3 = -20. The box becomes 80 by 30.
    s.group.scale(15, 10, 2, 3);
    expectAt(s.group, 15, -20, 80, 30);
    EXPECT_EQ(s.group.matrix(), glm::mat4(1.0f));
    EXPECT_NEAR(s.left->x(), -30, 1e-4);
    EXPECT_NEAR(s.left->propertyRectangle().width, 20, 1e-4);
    EXPECT_NEAR(s.left->propertyRectangle().height, 30, 1e-4);
}

TEST(GroupTest, InteractiveEditsReachTheChildrenRelativeToTheGroup)
{
    Pair p;
    // The handles are captured from the pair before any edit. Index 0 is left unset and only 1 to
    // 9 are used.
    glm::vec3 h[10];
    for (int i = 1; i <= 9; ++i)
        h[i] = p.group.sticky(i);

    // Drag handle 3 from (35, 5) to (75, 15) about the lower left corner.
    p.group.editMoveResize(0, 3, h, 35, 5, false, false);
    p.group.editMoveResize(1, 3, h, 55, 10, false, false);
    p.group.editMoveResize(1, 3, h, 75, 15, false, false);
    // Handle 7 at (-5, -5) stays fixed while handle 3 goes from (35, 5) to (75, 15). That gives an
    // 80 by 20 box centred at (35, 5) and a factor of 2 on each axis, which the child matrices
    // carry until the end step.
    expectAt(p.group, 35, 5, 80, 20);
    EXPECT_NEAR(p.left->x(), -30, 1e-4);
    EXPECT_NEAR(p.left->matrix()[0][0], 2.0f, 1e-6);
    // The end lets the rectangles fold the scale into their records.
    p.group.editMoveResize(2, 3, h, 75, 15, false, false);
    EXPECT_NEAR(p.left->propertyRectangle().width, 20, 1e-4);
    EXPECT_NEAR(p.left->matrix()[0][0], 1.0f, 1e-6);
    expectAt(*p.left, -30, 0, 20, 20);

    // A move with handle 9 moves the children and the group follows.
    Pair m;
    // The handle array from the first pair also fits this one, because both pairs have the same
    // geometry. Moving handle 9 by (10, -5) shifts the group centre from (15, 0) to (25, -5) while
    // the children keep their offsets.
    m.group.editMoveResize(0, 9, h, 15, 0, false, false);
    m.group.editMoveResize(1, 9, h, 25, -5, false, false);
    expectAt(m.group, 25, -5, 40, 10);
    EXPECT_NEAR(m.left->x(), -15, 1e-4);
    EXPECT_NEAR(m.left->y(), 0, 1e-4);
}

TEST(GroupTest, RotateShearEndLeavesTheChildrenAsTheLastStep)
{
    Pair p;
    glm::vec3 h[10];
    for (int i = 1; i <= 9; ++i)
        h[i] = p.group.sticky(i);
    // Shear along x about the lower edge: the upper edge follows the pointer.
    p.group.editRotateShear(0, 2, h, 15, 5, false, false);
    p.group.editRotateShear(1, 2, h, 20, 5, false, false);
    // The left child's matrix, position and record after the last drag step are kept so the end
    // step can be compared with them exactly.
    const glm::mat4 matrix = p.left->matrix();
    const double x = p.left->x();
    const PropertyRectangle record = p.left->propertyRectangle();
    EXPECT_NE(matrix, glm::mat4(1.0f));

    // Unlike editMoveResize, the end step here folds nothing into the records: all three stay
    // exactly as they were after the drag.
    p.group.editRotateShear(2, 2, h, 20, 5, false, false);
    EXPECT_EQ(p.left->matrix(), matrix);
    EXPECT_EQ(p.left->x(), x);
    EXPECT_EQ(p.left->propertyRectangle().width, record.width);
}

TEST(GroupTest, PickNodeAsksOnlySelectedChildren)
{
    Pair p;
    // Both radius nodes of the sharp left rectangle sit at its upper right
    // corner, (-10, 5) in the group, (5, 5) in the drawing; the later wins.
    EXPECT_EQ(p.group.pickNode(5, 5, 1.0), 0);
    // Selecting the left child makes its nodes pickable. A point 45 below that corner is beyond
    // the radius and gives 0.
    p.left->setSelected(true);
    EXPECT_EQ(p.group.pickNode(5, 5, 1.0), 2);
    EXPECT_EQ(p.group.pickNode(5, -40, 1.0), 0);
}

TEST(GroupTest, CloneCopiesTheSubtreeAndSharesTransformations)
{
    Pair p;
    p.group.transformations().append(SmartPtr<Transformation>(new Transformation));
    // clone returns a new object, owned here through unique_ptr. It keeps the id, the name and the
    // geometry, with handle 3 still at x 35.
    std::unique_ptr<Object> copy(p.group.clone());
    ASSERT_NE(dynamic_cast<Group*>(copy.get()), nullptr);
    EXPECT_EQ(copy->id(), p.group.id());
    EXPECT_EQ(copy->propertyObject().name, p.group.propertyObject().name);
    EXPECT_NEAR(static_cast<Group*>(copy.get())->sticky(3).x, 35, 1e-4);
    ASSERT_EQ(copy->objects().size(), 2u);
    SmartPtr<Object> child = copy->objects().front();
    // The child pointer differs from the original while the id matches, and moving the copy's
    // child leaves the original at -15, so children are copied rather than shared. The
    // transformation entries compare equal as pointers, so transformations are shared between
    // original and copy.
    EXPECT_FALSE(child == p.left);
    EXPECT_EQ(child->id(), p.left->id());
    child->move(100, 0);
    EXPECT_NEAR(p.left->x(), -15, 1e-4);
    EXPECT_TRUE(copy->transformations().front() == p.group.transformations().front());
}

TEST(GroupTest, SaveWritesTheObjectRecordAndLoadTakesTheLastOne)
{
    Pair p;
    XmlDocument out;
    XmlElement root("View");
    out.appendElement(root);
    // save returns a new element owned here. Its only child element is the Object record, with no
    // elements for the two rectangles.
    std::unique_ptr<XmlElement> saved(p.group.save(&root));
    ASSERT_TRUE(saved && saved->valid());
    EXPECT_EQ(saved->name(), "Group");
    XmlElement only = saved->firstElement();
    EXPECT_EQ(only.name(), "Object");
    EXPECT_FALSE(only.nextElement().valid());
    std::string text;
    ASSERT_TRUE(out.writeToBuffer(text));

    XmlDocument in;
    ASSERT_TRUE(in.readFromBuffer(text));
    XmlElement element = in.root().firstElement();
    // Loading that output restores the name and centre but not the size, which stays zero because
    // there are no children to measure.
    Group back;
    back.load(&element);
    EXPECT_EQ(back.propertyObject().name, p.group.propertyObject().name);
    EXPECT_DOUBLE_EQ(back.x(), 15.0);
    expectAt(back, 15, 0, 0, 0);

    XmlDocument two;
    // With two Object records the later one wins, and the Rectangle element does not become a
    // child. With no parent element, save returns nullptr.
    ASSERT_TRUE(two.readFromBuffer(
        "<Group><Object name=\"first\" x=\"1\"/><Rectangle/><Object name=\"second\" x=\"2\"/></Group>"));
    XmlElement e = two.root();
    Group g;
    g.load(&e);
    EXPECT_EQ(g.propertyObject().name, "second");
    EXPECT_DOUBLE_EQ(g.x(), 2.0);
    EXPECT_TRUE(g.objects().empty());
    EXPECT_EQ(g.save(nullptr), nullptr);
}

TEST(GroupTest, NestedGroupsPassEditsDown)
{
    // A group holding the pair's group and a third rectangle at (15, 30).
    Pair p;
    Group outer;
    // The clone keeps the pair's 40 by 10 box at (15, 0), spanning y -5..5, and the third
    // rectangle spans y 25..35 and x 10..20. Their union is x -5..35 and y -5..35, so the outer
    // group sits at (15, 15) with a 40 by 40 box, and the inner group sits at y 0 - 15 = -15.
    SmartPtr<Object> inner(p.group.clone());
    SmartPtr<Object> top = makeRect(15, 30);
    outer.objects().append(inner);
    outer.objects().append(top);
    outer.recalcGroup();
    expectAt(outer, 15, 15, 40, 40);
    EXPECT_NEAR(inner->y(), -15, 1e-4);

    // Doubling both axes puts the inner group at (0, -30) with an 80 by 20 box. The scale also
    // reaches its grandchildren, whose leftmost offset goes from -15 to -30.
    outer.resize(80, 80);
    expectAt(outer, 15, 15, 80, 80);
    expectAt(*inner, 0, -30, 80, 20);
    const SmartPtr<Object> leftmost = inner->objects().front();
    EXPECT_NEAR(leftmost->x(), -30, 1e-4);
}

TEST(GroupTest, RecalcGroupMeasuresChildrenEditedSinceTheirLastBuild)
{
    // Neither child has built its geometry yet: the records alone are set.
    Rectangle* rect = new Rectangle;
    PropertyRectangle r;
    r.width = 20;
    r.height = 10;
    rect->setPropertyRectangle(r);
    // The rectangle has no moveTo, so it sits at the origin spanning -10..10, and the ellipse
    // spans 25..55. The union -10..55 gives width 65 and centre 22.5, leaving the rectangle at
    // -22.5 in the group frame.
    SmartPtr<Object> rectangle(rect);

    Ellipse* ell = new Ellipse;
    PropertyEllipse e;
    e.width = 30;
    e.height = 10;
    ell->setPropertyEllipse(e);
    ell->moveTo(40, 0);
    SmartPtr<Object> ellipse(ell);

    Group group;
    group.objects().append(rectangle);
    group.objects().append(ellipse);
    group.recalcGroup();
    expectAt(group, 22.5, 0, 65, 10);
    EXPECT_NEAR(rectangle->x(), -22.5, 1e-4);

    // An edit after the group was made: the next re-centring sees the new size.
    r.width = 40;
    // The rectangle stays at drawing x 0 but now spans -20..20. The union -20..55 gives width 75,
    // centre 17.5 and a child offset of -17.5.
    rectangle->setPropertyRectangle(r);
    group.recalcGroup();
    expectAt(group, 17.5, 0, 75, 10);
    EXPECT_NEAR(rectangle->x(), -17.5, 1e-4);
}

TEST(GroupTest, NestedGroupsMeasureGrandchildrenEditedSinceTheirLastBuild)
{
    Ellipse* ell = new Ellipse;
    PropertyEllipse e;
    e.width = 30;
    e.height = 10;
    ell->setPropertyEllipse(e);
    SmartPtr<Object> ellipse(ell);

    Group* in = new Group;
    in->objects().append(ellipse);
    in->recalcGroup();
    SmartPtr<Object> inner(in);
    Group outer;
    outer.objects().append(inner);
    outer.recalcGroup();
    expectAt(outer, 0, 0, 30, 10);

    e.width = 50;
    ellipse->setPropertyEllipse(e);
    // Widening the ellipse from 30 to 50 after both groups were built shows up in the outer box,
    // so re-centring the outer group measures through the inner group to its child.
    outer.recalcGroup();
    expectAt(outer, 0, 0, 50, 10);
}
