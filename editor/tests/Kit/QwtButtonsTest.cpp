// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// Tool button, button group and the three-state edit-mode button.
#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtEditButton.h"
#include "Kit/QwtToolButton.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Quarn2D;

TEST(QwtButtonsTest, ToolButtonSendsItsIdPerClickAndReportsDoubleClicks)
{
    QwtToolButton button;
    // The id set here, 4, is the value that both signalClicked emissions are expected to carry.
    button.setId(4);
    button.resize(30, 30);
    QSignalSpy clicks(&button, &QwtToolButton::signalClicked);
    QSignalSpy doubles(&button, &QwtToolButton::signalDoubleClicked);

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 4);
    EXPECT_EQ(clicks[1][0].toInt(), 4);
    // The test expects two separate single clicks to count as no double click. Only the
    // mouseDClick below is expected to raise signalDoubleClicked.
    EXPECT_EQ(doubles.count(), 0);

    QTest::mouseDClick(&button, Qt::LeftButton);
    EXPECT_EQ(doubles.count(), 1);
    // The button is expected to take the Expanding policy in both directions without the test
    // setting it.
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(button.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

TEST(QwtButtonsTest, ButtonGroupChecksOnlyTheButtonsOfTheId)
{
    QWidget parent;
    QwtButtonGroup group(&parent);
    QCheckBox one(&parent), two(&parent), three(&parent);
    QPushButton plain(&parent);
    group.addButton(&one, 1);
    group.addButton(&two, 2);
    group.addButton(&three, 3);
    // The push button shares id 2 with the second check box, so ids may repeat. Because it is not
    // checkable, setChecked(2) cannot check it.
    group.addButton(&plain, 2);
    // The group starts non-exclusive. Checking `two` therefore would not uncheck `one` by itself;
    // setChecked(2) is expected to uncheck every button of another id.
    EXPECT_FALSE(group.exclusive());

    one.setChecked(true);
    group.setChecked(2);
    EXPECT_FALSE(one.isChecked());
    EXPECT_TRUE(two.isChecked());
    EXPECT_FALSE(three.isChecked());
    EXPECT_FALSE(plain.isCheckable());
    EXPECT_FALSE(plain.isChecked());

    // An exclusive group would refuse to uncheck its last checked button.
    group.setExclusive(true);
    // No button has id 99, so every button is expected to end unchecked, even though the group is
    // now exclusive. The exclusive flag itself stays set.
    group.setChecked(99);
    EXPECT_FALSE(one.isChecked() || two.isChecked() || three.isChecked());
    EXPECT_TRUE(group.exclusive());
}

TEST(QwtButtonsTest, EditButtonGoesSelectedThenStickyThenOff)
{
    QWidget window;
    // The second constructor argument, 6, is the id that every signalSelect carries as its second
    // value, after the state.
    auto* button = new QwtEditButton(&window, 6);
    button->setCheckable(true);
    button->resize(30, 30);
    // The window is shown so that the palette read back from the Active group is the one in use.
    window.show();
    QSignalSpy selects(button, &QwtEditButton::signalSelect);
    const auto buttonColor = [button] {
        return button->palette().color(QPalette::Active, QPalette::Button);
    };
    // This is the colour before any click. The cycle is expected to return to it once the state is
    // back at 0.
    const QColor plain = buttonColor();

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(selects.count(), 1);
    EXPECT_EQ(selects[0], QVariantList({1, 6}));
    EXPECT_EQ(buttonColor(), QColor(255, 255, 0));
    // The selected yellow is also set on the Inactive Light role, not only on the Active Button
    // role.
    EXPECT_EQ(button->palette().color(QPalette::Inactive, QPalette::Light), QColor(255, 255, 0));

    // A press on its own, with no release, already moves the button from state 1 to state 2
    // (sticky, orange).
    QTest::mousePress(button, Qt::LeftButton);
    ASSERT_EQ(selects.count(), 2);
    EXPECT_EQ(selects[1], QVariantList({2, 6}));
    EXPECT_EQ(buttonColor(), QColor(255, 150, 0));

    // The release that ends this press takes the button from state 2 to state 0, restores the
    // plain colour and leaves it unchecked.
    QTest::mouseRelease(button, Qt::LeftButton);
    ASSERT_EQ(selects.count(), 3);
    EXPECT_EQ(selects[2], QVariantList({0, 6}));
    EXPECT_EQ(buttonColor(), plain);
    EXPECT_FALSE(button->isChecked());
}

TEST(QwtButtonsTest, EditButtonSetStateFollowsWithTheCheckedStateSilently)
{
    QWidget window;
    auto* button = new QwtEditButton(&window, 2);
    button->setCheckable(true);
    button->resize(30, 30);
    window.show();
    QSignalSpy selects(button, &QwtEditButton::signalSelect);

    // setState(2) checks the button and shows the sticky orange. The spy later proves that no
    // signalSelect is emitted.
    button->setState(2);
    EXPECT_EQ(button->state(), 2);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::Button), QColor(255, 150, 0));
    // The value 7 is outside the three states, so the state is expected to remain 2.
    button->setState(7);
    EXPECT_EQ(button->state(), 2);
    EXPECT_EQ(selects.count(), 0);

    // The next click starts from the state shown: a sticky button goes off.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(selects.count(), 1);
    EXPECT_EQ(selects[0], QVariantList({0, 2}));
}

TEST(QwtButtonsTest, EditButtonIconSizeFollowsThePixmap)
{
    // A null parent is accepted here. The id 1 plays no part in this test.
    QwtEditButton button(nullptr, 1);
    QPixmap pixmap(20, 12);
    pixmap.fill(Qt::red);
    button.setIcon(pixmap);
    // The icon size is taken from the pixmap given to setIcon, here 20 by 12.
    EXPECT_EQ(button.iconSize(), QSize(20, 12));
    EXPECT_FALSE(button.icon().isNull());
}
