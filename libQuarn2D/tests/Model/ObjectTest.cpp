// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Ellipse.h"
#include "Model/Group.h"
#include "Model/Layer.h"
#include "Model/Object.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Model/Text.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Quarn2D;
using QuarnTest::TestObject;

namespace {

// Builds a Transformation and hands it to a SmartPtr. The same axis goes into both the rotate and
// the scale parameter, so one helper serves either type.
SmartPtr<Transformation> transformation(ETransformationType type, int axis, double value)
{
    Transformation* t = new Transformation;
    t->setType(type);
    t->setTransformationParameterRotate({axis});
    t->setTransformationParameterScale({axis});
    t->setValue(value);
    return SmartPtr<Transformation>(t);
}

} // namespace

// Each construction advances a shared id counter, and the default name is "Test " followed by that
// id. A fresh object starts editable, visible, unselected, collapsed and with an identity matrix.
TEST(ObjectTest, NewObjectsTakeConsecutiveIds)
{
    TestObject a;
    TestObject b;
    EXPECT_EQ(b.id(), a.id() + 1);
    EXPECT_EQ(b.propertyObject().name, "Test " + std::to_string(b.id()));
    EXPECT_TRUE(a.editEnabled());
    EXPECT_TRUE(a.visibleEnabled());
    EXPECT_FALSE(a.selected());
    EXPECT_FALSE(a.expanded);
    EXPECT_EQ(a.matrix(), glm::mat4(1.0f));

    // A copy is no construction: it keeps the id and takes none.
    TestObject copy(b);
    TestObject c;
    EXPECT_EQ(copy.id(), b.id());
    // With b at id 8, for example, copy also reports 8 and c gets 9, because the copy did not
    // advance the counter.
    EXPECT_EQ(c.id(), b.id() + 1);
}

TEST(ObjectTest, KindsKeepTheirTypeNumbers)
{
    // The numbers themselves reach the view files and the editor's switches.
    struct Case
    {
        // The cases hold unique_ptr members, so the array cannot be copied and the loop walks it
        // by const reference.
        std::unique_ptr<Object> object;
        int number;
    };
    const Case cases[] = {{std::make_unique<Rectangle>(), 0},
                          {std::make_unique<Group>(), 1},
                          {std::make_unique<Ellipse>(), 2},
                          {std::make_unique<Text>(), 3},
                          {std::make_unique<Polygon>(), 4}};
    for (const Case& c : cases) {
        // Labels any failure with the kind's typeName, so a wrong number points to the class that
        // has it.
        SCOPED_TRACE(c.object->typeName());
        EXPECT_EQ(c.object->type(), c.number);
    }
}

// A clone keeps the id and name. It shares the Transformation objects with the source but holds
// its own copies of the actions and child objects.
TEST(ObjectTest, CloneKeepsIdSharesTransformationsAndCopiesActionsAndChildren)
{
    TestObject source;
    source.transformations().append(transformation(TransformationRotate, 2, 30.0));
    SmartPtr<Action> action(new Action);
    action->setType(ActionRotate);
    source.actions().append(action);
    SmartPtr<Object> child(new TestObject);
    child->moveTo(3, 4);
    source.objects().append(child);

    std::unique_ptr<Object> clone(source.clone());
    EXPECT_EQ(clone->id(), source.id());
    EXPECT_EQ(clone->propertyObject().name, source.propertyObject().name);

    ASSERT_EQ(clone->transformations().size(), 1u);
    // This compares SmartPtr identity, not contents, so it proves the clone holds the same
    // Transformation object.
    EXPECT_TRUE(clone->transformations().front() == source.transformations().front());
    clone->transformations().front()->setValue(45.0);
    // The value set through the clone shows up in the source, which only holds if the object is
    // shared.
    EXPECT_EQ(source.transformations().front()->value(), 45.0);

    ASSERT_EQ(clone->actions().size(), 1u);
    EXPECT_FALSE(clone->actions().front() == action);
    clone->actions().front()->setType(ActionScale);
    // The clone's action is a separate object, so retyping it to ActionScale leaves the original
    // at ActionRotate.
    EXPECT_EQ(action->type(), ActionRotate);

    ASSERT_EQ(clone->objects().size(), 1u);
    SmartPtr<Object> clonedChild = clone->objects().front();
    EXPECT_FALSE(clonedChild == child);
    // The child copy keeps its id, just as the top-level clone does.
    EXPECT_EQ(clonedChild->id(), child->id());
    clonedChild->move(10, 0);
    // Moving the copied child by 10 leaves the original at x = 3.
    EXPECT_EQ(child->x(), 3.0);
}

// setPropertyLine takes only the fields whose bit is set in the record's changedProp mask. With
// just ChangedLineWidth set, the width of 7 is taken, while the LineNone type and the colour are
// dropped in favour of the defaults.
TEST(ObjectTest, LineRecordAppliedByMask)
{
    TestObject o;
    PropertyLine line;
    line.setLineWidth(7.0);
    line.setLineType(PropertyLine::LineNone);
    line.setColor(Color(1, 2, 3, 4));
    line.setChangedProp(PropertyLine::ChangedLineWidth);
    o.setPropertyLine(line);
    EXPECT_EQ(o.propertyLine().lineWidth(), 7.0);
    EXPECT_EQ(o.propertyLine().lineType(), PropertyLine::LineSolid);
    EXPECT_EQ(o.propertyLine().color(), PropertyLine().color());

    line.setStippleType(PropertyLine::StippleZoom);
    line.setAntiAlias(false);
    // Even with every mask bit set, the stipple type and anti-alias keep StippleScreen and true.
    // The mask itself is stored as given.
    line.setChangedProp(0xFFFFFFFFu);
    o.setPropertyLine(line);
    EXPECT_EQ(o.propertyLine().lineType(), PropertyLine::LineNone);
    EXPECT_EQ(o.propertyLine().color(), Color(1, 2, 3, 4));
    EXPECT_EQ(o.propertyLine().stippleType(), PropertyLine::StippleScreen);
    EXPECT_TRUE(o.propertyLine().antiAlias());
    EXPECT_EQ(o.propertyLine().changedProp(), 0xFFFFFFFFu);
}

// An image id reaches the object through the texture. The first image resets the fill, and only
// the flagged texture field is taken from the incoming record.
TEST(ObjectTest, FillTextureGoesThroughSetTexture)
{
    TestObject o;
    PropertyFill fill;
    fill.setGradientType(PropertyFill::GradientRadial);
    fill.setColor2(Color(9, 9, 9, 9));
    fill.setChangedProp(PropertyFill::ChangedGradientType);
    o.setPropertyFill(fill);
    ASSERT_EQ(o.propertyFill().gradientType(), PropertyFill::GradientRadial);

    PropertyTexture texture;
    texture.imageId = 3;
    texture.offsetX = 5.0;
    PropertyFill image;
    image.setFillType(PropertyFill::FillNone);
    image.setTexture(texture);
    image.setChangedProp(PropertyFill::ChangedImageId);
    o.setPropertyFill(image);
    const PropertyFill f = o.propertyFill();
    EXPECT_EQ(f.texture().imageId, 3u);
    // Only ChangedImageId was flagged, so the offsetX of 5 is dropped and stays 0.
    EXPECT_EQ(f.texture().offsetX, 0.0);
    // The first image resets the fill: the FillNone in the record is ignored, the radial gradient
    // set above is cleared, the pattern id becomes -1 and the colour becomes opaque white.
    EXPECT_EQ(f.fillType(), PropertyFill::FillSolid);
    EXPECT_EQ(f.gradientType(), PropertyFill::GradientNone);
    EXPECT_EQ(f.fillPatternId(), -1);
    EXPECT_EQ(f.color(), Color(255, 255, 255, 255));
    EXPECT_EQ(f.color2(), PropertyFill().color2());

    // A second image and a flagged scale change nothing but the texture.
    fill.setColor(Color(1, 1, 1, 255));
    fill.setChangedProp(PropertyFill::ChangedColor);
    o.setPropertyFill(fill);
    texture.imageId = 4;
    texture.scaleY = 2.0;
    image.setTexture(texture);
    image.setChangedProp(PropertyFill::ChangedImageId | PropertyFill::ChangedScaleY);
    o.setPropertyFill(image);
    EXPECT_EQ(o.propertyFill().texture().imageId, 4u);
    EXPECT_EQ(o.propertyFill().texture().scaleY, 2.0);
    EXPECT_EQ(o.propertyFill().color(), Color(1, 1, 1, 255));
}

// Only the name and the matrix are flagged. The x of 5 is therefore ignored, and x stays 0 while
// matrix[0][0] becomes 3.
TEST(ObjectTest, GeometryRecordsAppliedByMask)
{
    TestObject o;
    PropertyObject po;
    po.name = "Renamed";
    po.x = 5;
    po.matrix[0][0] = 3.0f;
    po.setChangedProp(PropertyObject::ChangedName | PropertyObject::ChangedMatrix);
    o.setPropertyObject(po);
    EXPECT_EQ(o.propertyObject().name, "Renamed");
    EXPECT_EQ(o.matrix()[0][0], 3.0f);
    EXPECT_EQ(o.x(), 0.0);

    PropertyRectangle r;
    r.width = 50;
    r.radiusX = 4;
    r.setChangedProp(PropertyRectangle::ChangedRadiusX);
    o.setPropertyRectangle(r);
    EXPECT_EQ(o.propertyRectangle().radiusX, 4.0);
    // Width was not flagged, so it keeps its prior value of 10 rather than taking 50. The same
    // rule holds for the ellipse below.
    EXPECT_EQ(o.propertyRectangle().width, 10.0);

    PropertyEllipse e;
    e.width = 50;
    e.a1 = 30;
    e.a2 = 90;
    e.setChangedProp(PropertyEllipse::ChangedA1 | PropertyEllipse::ChangedA2);
    o.setPropertyEllipse(e);
    EXPECT_EQ(o.propertyEllipse().a1, 30.0);
    EXPECT_EQ(o.propertyEllipse().a2, 90.0);
    EXPECT_EQ(o.propertyEllipse().width, 10.0);

    PropertyText t;
    t.text = "new";
    t.pointSize = 12;
    t.spacing = 3;
    t.width = 999;
    t.setChangedProp(PropertyText::ChangedPointSize | PropertyText::ChangedSpacing);
    o.setPropertyText(t);
    EXPECT_EQ(o.propertyText().pointSize, 12.0);
    EXPECT_EQ(o.propertyText().spacing, 3);
    EXPECT_EQ(o.propertyText().text, "Text");
    // Text and width were not flagged, so "new" and 999 are ignored and the prior "Text" and 120
    // remain.
    EXPECT_EQ(o.propertyText().width, 120.0);
}

// setPropertyPolygon ignores the mask. A record with changedProp 0 still replaces the points and
// the closed flag, and the stored mask becomes 0.
TEST(ObjectTest, PolygonRecordIsTakenWhole)
{
    TestObject o;
    PropertyPolygon p;
    p.points.resize(3);
    p.points[2].position = glm::vec3(4, 5, 0);
    p.closed = true;
    p.setChangedProp(0);
    o.setPropertyPolygon(p);
    const PropertyPolygon got = o.propertyPolygon();
    ASSERT_EQ(got.points.size(), 3u);
    EXPECT_EQ(got.points[2].position, glm::vec3(4, 5, 0));
    EXPECT_TRUE(got.closed);
    EXPECT_EQ(got.changedProp(), 0u);
}

// setSelected returns true only when a call changes what it stores. A second setSelected(true)
// returns false.
TEST(ObjectTest, SelectionReportsOnlyChanges)
{
    TestObject o;
    EXPECT_TRUE(o.setSelected(true));
    EXPECT_FALSE(o.setSelected(true));
    EXPECT_TRUE(o.selected());
    o.clearSelection();
    EXPECT_FALSE(o.selected());
    EXPECT_TRUE(o.setSelected(false, 7));
    EXPECT_EQ(o.selectionOrder(), 7);
    // After order 7 has been recorded, another setSelected(false) reports no change.
    EXPECT_FALSE(o.setSelected(false));
}

// setIsVisible and setHasGeometryAction walk down through objects(), so a grandchild two levels
// below follows both flags, on and off.
TEST(ObjectTest, RunFlagsReachEveryDescendant)
{
    TestObject group;
    SmartPtr<Object> child(new TestObject);
    SmartPtr<Object> grandChild(new TestObject);
    child->objects().append(grandChild);
    group.objects().append(child);

    group.setIsVisible(true);
    group.setHasGeometryAction(true);
    EXPECT_TRUE(grandChild->isVisible());
    EXPECT_TRUE(grandChild->hasGeometryAction());
    group.setIsVisible(false);
    group.setHasGeometryAction(false);
    EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(grandChild->isVisible());
    EXPECT_FALSE(grandChild->hasGeometryAction());
}

// An empty list gives the identity matrix. Entries are combined in list order, and with the
// skipped ones ignored, the x unit vector comes out as (0, -2, 0): scaled by 2 on axis 0 and
// turned a quarter turn about axis 2.
TEST(ObjectTest, TransformationMatrixCombinesInListOrder)
{
    TestObject o;
    EXPECT_EQ(o.calcTransformation(), glm::mat4(1.0f));

    o.transformations().append(transformation(TransformationRotate, 2, 90.0));
    o.transformations().append(transformation(TransformationScale, 0, 2.0));
    // Skipped: no type, and axes outside 0..2.
    o.transformations().append(transformation(TransformationNone, 0, 5.0));
    o.transformations().append(transformation(TransformationScale, 3, 5.0));
    o.transformations().append(transformation(TransformationRotate, -1, 5.0));
    const glm::vec4 xAxis = o.calcTransformation() * glm::vec4(1, 0, 0, 1);
    EXPECT_NEAR(xAxis.x, 0.0f, 1e-6f);
    EXPECT_NEAR(xAxis.y, -2.0f, 1e-6f);
    EXPECT_NEAR(xAxis.z, 0.0f, 1e-6f);
}

TEST(ObjectTest, TransformationValuesBeyondFloatStayFinite)
{
    // Values come from view files; one that float cannot hold is clamped.
    for (ETransformationType type : {TransformationRotate, TransformationScale}) {
        SCOPED_TRACE(type);
        TestObject o;
        o.transformations().append(transformation(type, 0, 1e300));
        const glm::mat4 m = o.calcTransformation();
        // Checks all sixteen entries, column by column, and reports the position of any entry that
        // is infinite or NaN.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_TRUE(std::isfinite(m[c][r])) << c << ", " << r;
    }
}

TEST(ObjectTest, LayerHoldsObjects)
{
    Layer layer;
    // A default Layer is named "Layer", and its objects() list owns SmartPtrs to any Object
    // subclass.
    EXPECT_EQ(layer.name(), "Layer");
    layer.objects().append(SmartPtr<Object>(new TestObject));
    EXPECT_EQ(layer.objects().size(), 1u);
}
