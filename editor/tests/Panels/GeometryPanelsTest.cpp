// SPDX-License-Identifier: GPL-3.0-or-later
// The object, rectangle, ellipse and polygon panels, driven through their
// controls.
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtLineEdit.h"
#include "Kit/QwtSwitch.h"
#include "Panels/WidgetPropertiesEllipse.h"
#include "Panels/WidgetPropertiesObject.h"
#include "Panels/WidgetPropertiesPolygon.h"
#include "Panels/WidgetPropertiesRectangle.h"
#include "support/PanelRecorder.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

using namespace Quarn2D;
using QuarnEditorTest::PanelRecorder;

namespace {

// Looks a child up by object name and records a non-fatal failure naming it when absent, so the
// test goes on and reports which control was missing.
template <typename T>
T* child(QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// One number box of a panel: what typing a value into it must report.
template <typename Record>
struct BoxCase
{
    const char* box;
    double value;
    // Pointer to the record member the box writes, read back through result.*field.
    double Record::*field;
    // The single changedProp bit the edit must leave behind.
    unsigned int bit;
    // The undo label expected in the start request.
    const char* label;
};

// Each box alone: the value lands in its field, the mask names that field
// alone, and one merged-step request comes before the change.
template <typename Panel, typename Record, size_t N>
void checkBoxes(Panel& panel, Record (Panel::*record)() const, const BoxCase<Record> (&cases)[N])
{
    // A fresh recorder per row keeps each box's signals apart, and setValue from code is enough to
    // run the panel's change handler.
    for (const BoxCase<Record>& row : cases) {
        SCOPED_TRACE(row.box);
        PanelRecorder recorder(panel);
        child<QwtDoubleSpinBox>(panel, row.box)->setValue(row.value);
        const Record result = (panel.*record)();
        EXPECT_EQ(result.*(row.field), row.value);
        EXPECT_EQ(result.changedProp(), row.bit);
        // The log must hold exactly the start request followed by the change, with the start
        // first.
        EXPECT_EQ(recorder.log, (QStringList{QString("start:") + row.label, "changed"}));
    }
}

} // namespace

TEST(GeometryPanelsTest, NumberBoxesEditTheirFieldUnderTheirLabel)
{
    WidgetPropertiesObject object(nullptr);
    // Bits follow field order: x, y and z are 1, 2 and 4, and the ellipse's six boxes run from 1
    // to 32.
    const BoxCase<PropertyObject> objectCases[] = {
        {"x", 12.5, &PropertyObject::x, 1, "Object X-Position"},
        {"y", -40.0, &PropertyObject::y, 2, "Object Y-Position"},
        {"z", 3.0, &PropertyObject::z, 4, "Object Z-Position"},
    };
    checkBoxes(object, &WidgetPropertiesObject::propertyObject, objectCases);

    WidgetPropertiesRectangle rectangle(nullptr);
    const BoxCase<PropertyRectangle> rectangleCases[] = {
        {"width", 80.0, &PropertyRectangle::width, 1, "Rectangle Width"},
        {"height", 60.0, &PropertyRectangle::height, 2, "Rectangle Height"},
    };
    checkBoxes(rectangle, &WidgetPropertiesRectangle::propertyRectangle, rectangleCases);

    WidgetPropertiesEllipse ellipse(nullptr);
    const BoxCase<PropertyEllipse> ellipseCases[] = {
        {"width", 80.0, &PropertyEllipse::width, 1, "Ellipse Width"},
        {"height", 60.0, &PropertyEllipse::height, 2, "Ellipse Height"},
        {"widthInner", 20.0, &PropertyEllipse::widthInner, 4, "Ellipse Inner Width"},
        {"heightInner", 10.0, &PropertyEllipse::heightInner, 8, "Ellipse Inner Height"},
        {"a1", 45.0, &PropertyEllipse::a1, 16, "Ellipse A1"},
        {"a2", 270.0, &PropertyEllipse::a2, 32, "Ellipse A2"},
    };
    checkBoxes(ellipse, &WidgetPropertiesEllipse::propertyEllipse, ellipseCases);
}

TEST(GeometryPanelsTest, TypedNameIsOneStepThatLeavingTheFieldFinishes)
{
    // A real, active window is needed so that moving focus to the second line edit gives the name
    // field a focus-out.
    QWidget window;
    auto* panel = new WidgetPropertiesObject(&window);
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->move(0, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    PanelRecorder recorder(*panel);
    auto* name = child<QwtLineEdit>(*panel, "name");
    name->setFocus();
    // Selecting all makes the three keystrokes replace any existing name.
    name->selectAll();
    QTest::keyClicks(name, "Box");
    // Each of the three characters yields its own start and change pair under the same label; the
    // name's bit is 64.
    EXPECT_EQ(recorder.log, (QStringList{"start:Object Name", "changed", "start:Object Name", "changed",
                                         "start:Object Name", "changed"}));
    EXPECT_EQ(panel->propertyObject().name, "Box");
    EXPECT_EQ(panel->propertyObject().changedProp(), 64u);

    recorder.log.clear();
    // Leaving the field yields only the finish request, which closes the step the keystrokes
    // opened.
    elsewhere->setFocus();
    EXPECT_EQ(recorder.log, QStringList{"finish"});
}

TEST(GeometryPanelsTest, EachMaskToggleIsAStepOfItsOwn)
{
    WidgetPropertiesObject panel(nullptr);
    // The panel is sized and shown so the mouse click reaches the switch.
    panel.resize(200, 100);
    panel.show();
    PanelRecorder recorder(panel);
    auto* mask = child<QwtSwitch>(panel, "mask");
    QTest::mouseClick(mask, Qt::LeftButton);
    EXPECT_TRUE(panel.propertyObject().mask);
    EXPECT_EQ(panel.propertyObject().changedProp(), 32u);
    QTest::mouseClick(mask, Qt::LeftButton);
    EXPECT_FALSE(panel.propertyObject().mask);
    // A toggle registers a complete step instead of starting one, once per click, with the mask
    // bit 32.
    EXPECT_EQ(recorder.log, (QStringList{"register:Mask Usage", "changed", "register:Mask Usage", "changed"}));
}

TEST(GeometryPanelsTest, HandedInRecordsAreShownClampedKeptWholeAndSendNothing)
{
    // Handing in a record only updates the controls: boxes show values clamped to their ranges
    // (250000 as 100000, 0.25 as 1, 5000 as 1000, 720 as 360), while the record read back keeps
    // the raw values, width and the handed-in mask 0x5a, and no signal is sent.
    WidgetPropertiesObject object(nullptr);
    PanelRecorder objectRecorder(object);
    PropertyObject objectRecord;
    objectRecord.name = "Gauge";
    objectRecord.x = 250000.0;
    objectRecord.mask = true;
    objectRecord.width = 33.0;
    objectRecord.setChangedProp(0x5a);
    object.setPropertyObject(objectRecord);
    EXPECT_EQ(child<QwtDoubleSpinBox>(object, "x")->value(), 100000.0);
    EXPECT_EQ(child<QwtLineEdit>(object, "name")->text(), "Gauge");
    EXPECT_TRUE(child<QwtSwitch>(object, "mask")->isChecked());
    EXPECT_EQ(object.propertyObject().x, 250000.0);
    EXPECT_EQ(object.propertyObject().width, 33.0);
    EXPECT_EQ(object.propertyObject().changedProp(), 0x5au);
    EXPECT_TRUE(objectRecorder.log.isEmpty());

    WidgetPropertiesRectangle rectangle(nullptr);
    PanelRecorder rectangleRecorder(rectangle);
    PropertyRectangle rectangleRecord;
    rectangleRecord.width = 0.25;
    rectangleRecord.radiusX = 5000.0;
    rectangle.setPropertyRectangle(rectangleRecord);
    EXPECT_EQ(child<QwtDoubleSpinBox>(rectangle, "width")->value(), 1.0);
    EXPECT_EQ(child<QwtDoubleSpinBox>(rectangle, "rx")->value(), 1000.0);
    EXPECT_EQ(rectangle.propertyRectangle().width, 0.25);
    EXPECT_EQ(rectangle.propertyRectangle().radiusX, 5000.0);

    WidgetPropertiesEllipse ellipse(nullptr);
    PanelRecorder ellipseRecorder(ellipse);
    PropertyEllipse ellipseRecord;
    ellipseRecord.a2 = 720.0;
    ellipse.setPropertyEllipse(ellipseRecord);
    EXPECT_EQ(child<QwtDoubleSpinBox>(ellipse, "a2")->value(), 360.0);
    EXPECT_EQ(ellipse.propertyEllipse().a2, 720.0);
    EXPECT_TRUE(rectangleRecorder.log.isEmpty());
    EXPECT_TRUE(ellipseRecorder.log.isEmpty());
}

TEST(GeometryPanelsTest, CornerRadiusStaysJustBelowHalfTheSide)
{
    struct Case
    {
        const char* name;
        double side;
        double typed;
        double stored;
    };
    // The stored radius is capped just under half the side: with side 40, 30 becomes 20 minus
    // 0.000001, that is 19.999999, and 10 is kept; with side 20, exactly half still drops to
    // 9.999999.
    const Case cases[] = {
        {"limited", 40.0, 30.0, 19.999999},
        {"below the limit", 40.0, 10.0, 10.0},
        {"half the side", 20.0, 10.0, 9.999999},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        WidgetPropertiesRectangle panel(nullptr);
        PropertyRectangle record;
        record.width = row.side;
        record.height = row.side;
        panel.setPropertyRectangle(record);
        // The recorder starts after the record is handed in, so the log holds only the two edits.
        PanelRecorder recorder(panel);

        child<QwtDoubleSpinBox>(panel, "rx")->setValue(row.typed);
        EXPECT_EQ(panel.propertyRectangle().radiusX, row.stored);
        EXPECT_EQ(panel.propertyRectangle().changedProp(), 4u);
        // The box keeps what was typed.
        EXPECT_EQ(child<QwtDoubleSpinBox>(panel, "rx")->value(), row.typed);

        child<QwtDoubleSpinBox>(panel, "ry")->setValue(row.typed);
        EXPECT_EQ(panel.propertyRectangle().radiusY, row.stored);
        // rx sets bit 4 and ry bit 8, each replacing the mask rather than adding to it, so 8 is
        // left, not 12.
        EXPECT_EQ(panel.propertyRectangle().changedProp(), 8u);
        EXPECT_EQ(recorder.log,
                  (QStringList{"start:Rectangle Rx", "changed", "start:Rectangle Ry", "changed"}));
    }
}

TEST(GeometryPanelsTest, PolygonSwitchSendsClosedAndHandsThePointsBack)
{
    PropertyPolygon record;
    for (int i = 0; i < 3; ++i) {
        PropertyPolygon::Point point;
        point.type = i;
        point.position = {i * 10.0f, i * 5.0f, 0.0f};
        point.controlOut = {1.0f, 2.0f, 3.0f};
        record.points.push_back(point);
    }
    // pointsSaved holds a copy of the third point, so the saved list can be checked apart from the
    // live points.
    record.pointsSaved = {record.points[2]};

    WidgetPropertiesPolygon panel(nullptr);
    panel.resize(100, 60);
    panel.show();
    PanelRecorder recorder(panel);
    panel.setPropertyPolygon(record);
    // Handing in the polygon sends nothing, even with the panel shown.
    EXPECT_TRUE(recorder.log.isEmpty());

    // Only the closed flag changes, with bit 1; the points, with their types and controls, and the
    // saved list must come back as handed in.
    QTest::mouseClick(child<QwtSwitch>(panel, "closed"), Qt::LeftButton);
    const PropertyPolygon result = panel.propertyPolygon();
    EXPECT_TRUE(result.closed);
    EXPECT_EQ(result.changedProp(), 1u);
    EXPECT_EQ(recorder.log, (QStringList{"register:Closed Outline", "changed"}));
    ASSERT_EQ(result.points.size(), record.points.size());
    for (size_t i = 0; i < record.points.size(); ++i) {
        EXPECT_EQ(result.points[i].type, record.points[i].type);
        EXPECT_EQ(result.points[i].position, record.points[i].position);
        EXPECT_EQ(result.points[i].controlOut, record.points[i].controlOut);
    }
    ASSERT_EQ(result.pointsSaved.size(), 1u);
    EXPECT_EQ(result.pointsSaved[0].position, record.points[2].position);
}
