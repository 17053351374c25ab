// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The reference-point picker and the embeddable angle editor.
#include "Kit/QwtDoubleSpinBox.h"
#include "Pickers/WidgetReferencePoint.h"
#include "Pickers/WidgetRotate.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGridLayout>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace Quarn2D;

namespace {

QAbstractButton* buttonAt(WidgetReferencePoint& widget, int row, int column)
{
    // Returns the button in a grid cell, or null for an empty cell.
    QLayoutItem* item = widget.findChild<QGridLayout*>()->itemAtPosition(row, column);
    return item ? qobject_cast<QAbstractButton*>(item->widget()) : nullptr;
}

std::vector<QAbstractButton*> checkedButtons(WidgetReferencePoint& widget)
{
    std::vector<QAbstractButton*> checked;
    for (QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        if (button->isChecked())
            checked.push_back(button);
    }
    return checked;
}

} // namespace

TEST(ReferenceAndAngleWidgetsTest, EachGridPositionReportsItsAnchorId)
{
    // Ids run clockwise from the top-left corner, 1 to 8, with 9 at the centre.
    const int ids[3][3] = {{1, 2, 3}, {8, 9, 4}, {7, 6, 5}};
    WidgetReferencePoint widget(nullptr);
    widget.resize(90, 90);
    // No point is checked until one is clicked or set.
    EXPECT_TRUE(checkedButtons(widget).empty());
    QSignalSpy changed(&widget, &WidgetReferencePoint::signalChanged);

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(QString("row %1 column %2").arg(row).arg(column).toStdString());
            QAbstractButton* button = buttonAt(widget, row, column);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->objectName(), "WidgetReferencePoint");
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_EQ(changed.count(), 1);
            // takeFirst empties the spy, so the count for the next click starts again at zero.
            EXPECT_EQ(changed.takeFirst().at(0).toInt(), ids[row][column]);
            EXPECT_EQ(widget.reference(), ids[row][column]);
            // Only the clicked button is checked afterwards, so the buttons are mutually
            // exclusive.
            EXPECT_EQ(checkedButtons(widget), std::vector<QAbstractButton*>{button});
        }
    }
}

TEST(ReferenceAndAngleWidgetsTest, ClickingTheCheckedCentreReportsItAgain)
{
    WidgetReferencePoint widget(nullptr);
    QSignalSpy changed(&widget, &WidgetReferencePoint::signalChanged);
    QAbstractButton* centre = buttonAt(widget, 1, 1);
    QTest::mouseClick(centre, Qt::LeftButton);
    QTest::mouseClick(centre, Qt::LeftButton);
    // Clicking the already-checked centre reports 9 again instead of unchecking it.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0].at(0).toInt(), 9);
    EXPECT_EQ(changed[1].at(0).toInt(), 9);
    EXPECT_TRUE(centre->isChecked());
}

TEST(ReferenceAndAngleWidgetsTest, SetReferenceChecksSilently)
{
    WidgetReferencePoint widget(nullptr);
    QSignalSpy changed(&widget, &WidgetReferencePoint::signalChanged);
    widget.setReference(4);
    // Id 4 is at row 1, column 2; id 7 below is at row 2, column 0.
    EXPECT_EQ(checkedButtons(widget), std::vector<QAbstractButton*>{buttonAt(widget, 1, 2)});
    widget.setReference(7);
    EXPECT_EQ(checkedButtons(widget), std::vector<QAbstractButton*>{buttonAt(widget, 2, 0)});
    // A centre that is none of the nine points shows none.
    widget.setReference(-1);
    EXPECT_TRUE(checkedButtons(widget).empty());
    // setReference emits no signalChanged.
    EXPECT_EQ(changed.count(), 0);
}

TEST(ReferenceAndAngleWidgetsTest, AngleBoxAndSliderFollowEachOtherAndInstancesShareTheAngle)
{
    WidgetRotate first(nullptr);
    auto* box = first.findChild<QwtDoubleSpinBox*>("angleBox");
    auto* slider = first.findChild<QSlider*>("angleSlider");
    ASSERT_TRUE(box && slider);
    EXPECT_EQ(box->minimum(), -360.0);
    EXPECT_EQ(box->maximum(), 360.0);
    EXPECT_EQ(box->suffix(), " deg");
    // The slider counts in tens of degrees, so its range of -36 to 36 covers the box's -360 to
    // 360.
    EXPECT_EQ(slider->minimum(), -36);
    EXPECT_EQ(slider->maximum(), 36);

    const struct
    {
        double angle;
        int slider;
    } boxCases[] = {{-15.0, -1}, {359.99, 35}, {9.99, 0}, {-360.0, -36}, {25.0, 2}};
    for (const auto& c : boxCases) {
        SCOPED_TRACE(c.angle);
        box->setValue(c.angle);
        EXPECT_EQ(slider->value(), c.slider);
        // angle() is static, so it reads the value that all WidgetRotate instances share.
        EXPECT_EQ(WidgetRotate::angle(), c.angle);
        // The slider moved by the box did not write its coarser angle back.
        EXPECT_EQ(box->value(), c.angle);
    }

    slider->setValue(-36);
    // Moving the slider writes ten times its value to the box, so -36 gives -360.
    EXPECT_EQ(box->value(), -360.0);
    EXPECT_EQ(WidgetRotate::angle(), -360.0);

    WidgetRotate second(nullptr);
    // A new instance's box starts at the shared angle, while its slider starts at 0.
    EXPECT_EQ(second.findChild<QwtDoubleSpinBox*>("angleBox")->value(), -360.0);
    EXPECT_EQ(second.findChild<QSlider*>("angleSlider")->value(), 0);
    EXPECT_EQ(WidgetRotate::angle(), -360.0);
}
