// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The on/off switch: what a press does, what setChecked does not, and the
// picture at both ends of the slide.
#include "Kit/QwtSwitch.h"

#include <gtest/gtest.h>

#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>

namespace {

// Jumps the slide to its end instead of waiting 250 ms.
void finishSlide(QwtSwitch& widget)
{
    auto* animation = widget.findChild<QPropertyAnimation*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), 250);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    animation->setCurrentTime(animation->duration());
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
}

QString rgbAt(const QImage& image, int x, int y)
{
    const QColor color = image.pixelColor(x, y);
    return QString("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

} // namespace

TEST(QwtSwitchTest, LeftPressSlidesTheHandleAndReportsOnce)
{
    QwtSwitch widget;
    widget.resize(30, 30);
    EXPECT_EQ(widget.width(), 30);
    EXPECT_EQ(widget.sizeHint(), QSize(40, 30));
    QSignalSpy toggled(&widget, &QwtSwitch::toggled);

    QImage image = widget.grab().toImage();
    // Off: track in the background colour, the handle's circle at the left.
    EXPECT_EQ(rgbAt(image, 22, 15), "192,192,192");
    EXPECT_EQ(rgbAt(image, 8, 15), "255,255,255");
    // The track spans rows 7 to 22 only.
    EXPECT_NE(rgbAt(image, 22, 4), "192,192,192");
    EXPECT_NE(rgbAt(image, 22, 25), "192,192,192");

    QTest::mousePress(&widget, Qt::RightButton, {}, QPoint(15, 15));
    EXPECT_FALSE(widget.isChecked());
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(15, 15));
    EXPECT_TRUE(widget.isChecked());
    finishSlide(widget);
    EXPECT_DOUBLE_EQ(widget.position(), 1.0);

    image = widget.grab().toImage();
    EXPECT_EQ(rgbAt(image, 22, 15), "255,255,255");
    EXPECT_EQ(image.pixelColor(6, 15), QColor("#FF8F2C"));
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled[0][0].toBool(), true);
}

TEST(QwtSwitchTest, SetCheckedNeverReportsAndTheSameValueDoesNotSlide)
{
    QwtSwitch widget;
    QSignalSpy toggled(&widget, &QwtSwitch::toggled);
    auto* animation = widget.findChild<QPropertyAnimation*>();
    ASSERT_NE(animation, nullptr);

    widget.setChecked(false);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);

    widget.setChecked(true);
    finishSlide(widget);
    EXPECT_DOUBLE_EQ(widget.position(), 1.0);
    widget.setChecked(true);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);

    // Turned back in mid-slide, the handle starts from where it is.
    widget.setChecked(false);
    animation->setCurrentTime(100);
    const double middle = widget.position();
    EXPECT_GT(middle, 0.0);
    EXPECT_LT(middle, 1.0);
    widget.setChecked(true);
    EXPECT_DOUBLE_EQ(animation->startValue().toDouble(), middle);
    finishSlide(widget);
    EXPECT_DOUBLE_EQ(widget.position(), 1.0);
    EXPECT_EQ(toggled.count(), 0);
}

TEST(QwtSwitchTest, ColoursAreQtProperties)
{
    QwtSwitch widget;
    widget.resize(30, 30);
    EXPECT_TRUE(widget.setProperty("background", QColor(0, 0, 255)));
    EXPECT_TRUE(widget.setProperty("handleColor", QColor(0, 255, 0)));
    EXPECT_TRUE(widget.setProperty("position", 1.0));
    const QImage image = widget.grab().toImage();
    // The track's colour follows the checked flag, the handle the position.
    EXPECT_EQ(rgbAt(image, 8, 15), "0,0,255");
    EXPECT_EQ(rgbAt(image, 22, 15), "0,255,0");
}
