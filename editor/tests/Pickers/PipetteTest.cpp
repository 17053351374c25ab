// SPDX-License-Identifier: GPL-3.0-or-later
// Runs alone.
// The colour picker's screen pipette, sampling a window of a known colour.
#include "Pickers/WidgetPropertyColor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <string>

using namespace Quarn2D;

namespace {

std::string bytes(const Color& color)
{
    // Formats the colour as r,g,b,a so that a failing comparison shows all four channels.
    return std::to_string(color.r()) + "," + std::to_string(color.g()) + "," + std::to_string(color.b()) + "," +
           std::to_string(color.a());
}

} // namespace

// A red window under the pointer for the pipette.
class PipetteTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mRed.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        mRed.setStyleSheet("background-color: #ff0000;");
        // A frameless, always-on-top red square at a known place for the pointer to sample.
        mRed.setGeometry(40, 40, 120, 120);
        mRed.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mRed));
        // Kept clear of the red window so the picker never covers the sampled point.
        mPicker.move(400, 400);
    }

    // One tick with the pointer over the red window.
    void tick()
    {
        // The point (60, 60) is the middle of the red window.
        QCursor::setPos(mRed.mapToGlobal(QPoint(60, 60)));
        QApplication::processEvents();
        // Calls the timer's slot directly instead of waiting for the timer to fire.
        mPicker.slotPickTimer();
    }

    QWidget mRed;
    WidgetPropertyColor mPicker{nullptr, true};
};

TEST_F(PipetteTest, PickAppliesTheSampleOnHide)
{
    mPicker.setColor(Color(0, 0, 255, 100));
    mPicker.show();
    QSignalSpy colors(&mPicker, &WidgetPropertyColor::signalColor);
    QSignalSpy finished(&mPicker, &WidgetPropertyColor::signalFinished);
    mPicker.slotPickStart();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    tick();
    // A sample only updates the swatch; nothing is emitted while picking is in progress.
    EXPECT_EQ(colors.count(), 0);
    EXPECT_EQ(mPicker.findChild<QLabel*>("swatch")->styleSheet(), "background-color: #ff0000;");

    mPicker.hide();
    // Hiding the picker commits the sample once as opaque red, replacing the blue's alpha of 100,
    // and ends the pick.
    ASSERT_EQ(colors.count(), 1);
    EXPECT_EQ(bytes(qvariant_cast<Color>(colors.at(0).at(0))), "255,0,0,255");
    EXPECT_EQ(bytes(mPicker.color()), "255,0,0,255");
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(bytes(WidgetPropertyColor::recentColors().front()), "255,0,0,255");
}

TEST_F(PipetteTest, PickHiddenBeforeItsFirstSampleKeepsTheColour)
{
    // An earlier pick leaves a red sample behind.
    mPicker.show();
    mPicker.slotPickStart();
    tick();
    mPicker.hide();
    ASSERT_EQ(bytes(mPicker.color()), "255,0,0,255");

    mPicker.setColor(Color(0, 0, 255, 100));
    mPicker.show();
    QSignalSpy colors(&mPicker, &WidgetPropertyColor::signalColor);
    QSignalSpy finished(&mPicker, &WidgetPropertyColor::signalFinished);
    mPicker.slotPickStart();
    mPicker.slotPickStart();
    // Hidden before any tick, this pick has no sample of its own, so the earlier red is not
    // applied.
    mPicker.hide();
    EXPECT_EQ(colors.count(), 0);
    EXPECT_EQ(bytes(mPicker.color()), "0,0,255,100");
    // Starting twice still ends with one finished signal and no override cursor left behind.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
