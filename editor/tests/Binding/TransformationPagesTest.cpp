// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The rotate and scale transformation pages: slider in tenths, axis and value.
#include "Binding/NumberText.h"
#include "Binding/WidgetTransformationRotate.h"
#include "Binding/WidgetTransformationScale.h"
#include "Kit/QwtComboBox.h"
#include "Kit/QwtLineEdit.h"
#include "support/PageInput.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSlider>

#include <cmath>
#include <limits>

using namespace Quarn2D;
using QuarnEditorTest::PageWindow;
using QuarnEditorTest::pickEntry;
using QuarnEditorTest::typeOver;

namespace {

// Checks the rotate and scale transformation pages. Each page shows the Transformation's value on
// a slider counted in tenths, as text in a value field and with an axis combo, and writes edits
// back into the transformation it holds. The tests cover clamping at the slider's ends, the
// separate axis stored for each transformation type, and pages that hold no transformation.
// transformation() builds the object under test, and the PageWindow, pickEntry and typeOver
// helpers come from the test support header.
SmartPtr<Transformation> transformation(ETransformationType type, double value)
{
    SmartPtr<Transformation> t(new Transformation);
    t->setType(type);
    t->setValue(value);
    return t;
}

// A missing child is recorded as a failure and returned as null.
template <typename T>
T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(TransformationPagesTest, NewTransformationsShowSliderAxisAndValue)
{
    WidgetTransformationScale scale(nullptr);
    // A page is disabled until it is given a transformation.
    EXPECT_FALSE(scale.isEnabled());
    scale.setTransformation(transformation(TransformationScale, 1.0));
    EXPECT_TRUE(scale.isEnabled());
    EXPECT_EQ(scale.title(), "Scaling");
    // The slider counts tenths, so a value of 1.0 shows as 10.
    EXPECT_EQ(child<QSlider>(scale, "slider")->value(), 10);
    EXPECT_EQ(child<QwtComboBox>(scale, "comboAxis")->currentText(), "X-Axis");
    EXPECT_EQ(child<QwtLineEdit>(scale, "editValue")->text(), "1");

    WidgetTransformationRotate rotate(nullptr);
    rotate.setTransformation(transformation(TransformationRotate, 0.0));
    EXPECT_EQ(rotate.title(), "Rotation");
    EXPECT_EQ(child<QSlider>(rotate, "slider")->value(), 0);
    EXPECT_EQ(child<QwtComboBox>(rotate, "comboAxis")->currentText(), "Z-Axis");
    EXPECT_EQ(child<QwtLineEdit>(rotate, "editValue")->text(), "0");
}

TEST(TransformationPagesTest, SliderAndTypedValueWriteTheValue)
{
    PageWindow window;
    auto* page = window.add(new WidgetTransformationRotate(nullptr));
    SmartPtr<Transformation> t = transformation(TransformationRotate, 0.0);
    page->setTransformation(t);
    ASSERT_TRUE(window.show());
    QSignalSpy changed(page, &WidgetTransformationRotate::signalChanged);
    auto* slider = child<QSlider>(*page, "slider");
    auto* edit = child<QwtLineEdit>(*page, "editValue");

    // 905 tenths is 90.5, which also reaches the text field and emits exactly once.
    slider->setValue(905);
    EXPECT_DOUBLE_EQ(t->value(), 90.5);
    EXPECT_EQ(edit->text(), "90.5");
    EXPECT_EQ(changed.count(), 1);

    const struct
    {
        const char* typed;
        double value;
        int slider;
    } cases[] = {{"12.34", 12.34, 123}, {"-90", -90.0, 0}, {"400", 400.0, 3600}, {"1e400", HUGE_VAL, 3600},
                 {"abc", 0.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeOver(edit, c.typed);
        EXPECT_EQ(t->value(), c.value);
        EXPECT_EQ(slider->value(), c.slider);
        EXPECT_EQ(edit->text(), c.typed);
    }
}

TEST(TransformationPagesTest, AxisStoresOnlyTheAxis)
{
    SmartPtr<Transformation> t = transformation(TransformationScale, 2.5);
    TransformationParameterRotate rotate;
    rotate.axis = 0;
    // A transformation holds separate scale and rotate parameters, so the rotate axis is set apart
    // from the scale axis.
    t->setTransformationParameterRotate(rotate);

    WidgetTransformationScale scale(nullptr);
    scale.setTransformation(t);
    QSignalSpy changed(&scale, &WidgetTransformationScale::signalChanged);
    pickEntry(child<QwtComboBox>(scale, "comboAxis"), "Y-Axis");
    // Picking Y-Axis on the scale page writes axis 1 into the scale parameters only. The value and
    // the rotate axis stay as they were.
    EXPECT_EQ(t->transformationParameterScale().axis, 1);
    EXPECT_EQ(t->transformationParameterRotate().axis, 0);
    EXPECT_EQ(t->value(), 2.5);
    EXPECT_EQ(changed.count(), 1);

    WidgetTransformationRotate page(nullptr);
    page.setTransformation(t);
    pickEntry(child<QwtComboBox>(page, "comboAxis"), "Z-Axis");
    // The rotate page likewise writes Z-Axis as 2 into its own parameters only.
    EXPECT_EQ(t->transformationParameterRotate().axis, 2);
    EXPECT_EQ(t->transformationParameterScale().axis, 1);
    EXPECT_EQ(t->value(), 2.5);
}

TEST(TransformationPagesTest, ValuesBeyondTheSliderShowAtAnEnd)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* name;
        double value;
        int rotate;
        int scale;
    } cases[] = {
        {"1e300", 1e300, 3600, 100}, {"-1e300", -1e300, 0, 1}, {"NaN", nan, 0, 1},
        {"infinity", inf, 3600, 100}, {"400", 400.0, 3600, 100}, {"0.05", 0.05, 0, 1},
        {"2.5", 2.5, 25, 25},         {"-0.09", -0.09, 0, 1},
    };
    WidgetTransformationRotate rotate(nullptr);
    WidgetTransformationScale scale(nullptr);
    // Filling the pages from a transformation must emit nothing, checked after all cases.
    QSignalSpy rotateChanged(&rotate, &WidgetTransformationRotate::signalChanged);
    QSignalSpy scaleChanged(&scale, &WidgetTransformationScale::signalChanged);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<Transformation> t = transformation(TransformationRotate, c.value);
        rotate.setTransformation(t);
        scale.setTransformation(t);
        EXPECT_EQ(child<QSlider>(rotate, "slider")->value(), c.rotate);
        EXPECT_EQ(child<QSlider>(scale, "slider")->value(), c.scale);
        // The refill wrote nothing back.
        EXPECT_EQ(std::isnan(t->value()), std::isnan(c.value));
        if (!std::isnan(c.value)) {
            EXPECT_EQ(t->value(), c.value);
        }
        // The shared helper must give the rotate slider's position for every case.
        EXPECT_EQ(tenthsOnSlider(c.value, 0, 3600), c.rotate);
    }
    EXPECT_EQ(rotateChanged.count(), 0);
    EXPECT_EQ(scaleChanged.count(), 0);
}

TEST(TransformationPagesTest, WithoutATransformationThePageIsDisabledAndWritesNothing)
{
    SmartPtr<Transformation> t = transformation(TransformationRotate, 45.0);
    WidgetTransformationRotate page(nullptr);
    page.setTransformation(t);
    page.setTransformation(SmartPtr<Transformation>());
    EXPECT_FALSE(page.isEnabled());

    // The page is enabled by force so its widgets accept input, although no transformation is
    // attached.
    page.setEnabled(true);
    QSignalSpy changed(&page, &WidgetTransformationRotate::signalChanged);
    child<QSlider>(page, "slider")->setValue(100);
    child<QwtLineEdit>(page, "editValue")->setText("7");
    pickEntry(child<QwtComboBox>(page, "comboAxis"), "X-Axis");
    EXPECT_EQ(changed.count(), 0);
    // The detached transformation keeps its value of 45 and its default Z axis of 2.
    EXPECT_EQ(t->value(), 45.0);
    EXPECT_EQ(t->transformationParameterRotate().axis, 2);
}
