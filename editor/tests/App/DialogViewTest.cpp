// SPDX-License-Identifier: GPL-3.0-or-later
// Draws OpenGL.
// The view window: its layout, and how the scroll bars, the home button and
// the canvas's position reports move the View (or leave it).
#include "App/DialogView.h"

#include "App/Quarn.h"
#include "Canvas/QuarnWidget.h"
#include "View/View.h"


#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quarn2D;

// Installs the surface format during static initialisation, before any page is built. The bool
// only forces the lambda to run.
static const bool kFormat = [] {
    Quarn::installSurfaceFormat();
    return true;
}();

namespace {

class DialogViewTest : public testing::Test
{
protected:
    // Each test starts with a 400 x 300 top-level page already exposed, so the canvas is on screen
    // before it is driven.
    void SetUp() override
    {
        page.resize(400, 300);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    View* view() { return page.quarnWidget()->view(); }

    DialogView page{nullptr};
};

} // namespace

// A 2 x 2 grid holds the canvas, the vertical bar on its right, the horizontal bar below it and
// the home button in the corner. There are no margins and one pixel of spacing. Both bars span
// -2000..2000.
TEST_F(DialogViewTest, CanvasBarsAndHomeButtonInTheirCells)
{
    auto* grid = qobject_cast<QGridLayout*>(page.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->spacing(), 1);
    EXPECT_EQ(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), page.quarnWidget());
    EXPECT_EQ(grid->itemAtPosition(0, 1)->widget(), page.verticalBar());
    EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), page.horizontalBar());
    EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), page.homeButton());

    for (QScrollBar* bar : {page.horizontalBar(), page.verticalBar()}) {
        EXPECT_EQ(bar->minimum(), -2000);
        EXPECT_EQ(bar->maximum(), 2000);
        EXPECT_EQ(bar->pageStep(), 100);
        EXPECT_EQ(bar->singleStep(), 50);
    }
    EXPECT_EQ(page.horizontalBar()->orientation(), Qt::Horizontal);
    EXPECT_EQ(page.homeButton()->text(), "0");
    EXPECT_EQ(page.homeButton()->toolTip(), "Center View");
    EXPECT_EQ(page.homeButton()->maximumSize(), QSize(17, 17));
}

// The horizontal bar sets centre X to its value. The vertical bar sets centre Y to the negated
// value, so 300 gives -300 and -50 gives 50. The home button centres the view at 0,0 but leaves
// both bars where they were.
TEST_F(DialogViewTest, BarsAndHomeMoveTheView)
{
    page.slotHSlider(300);
    EXPECT_DOUBLE_EQ(view()->getCenterX(), 300.0);
    page.slotVSlider(300);
    EXPECT_DOUBLE_EQ(view()->getCenterX(), 300.0);
    EXPECT_DOUBLE_EQ(view()->getCenterY(), -300.0);

    // Through the bars' own signals.
    page.horizontalBar()->setValue(-150);
    page.verticalBar()->setValue(-50);
    EXPECT_DOUBLE_EQ(view()->getCenterX(), -150.0);
    EXPECT_DOUBLE_EQ(view()->getCenterY(), 50.0);

    QTest::mouseClick(page.homeButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view()->getCenterX(), 0.0);
    EXPECT_DOUBLE_EQ(view()->getCenterY(), 0.0);
    EXPECT_EQ(page.horizontalBar()->value(), -150);
    EXPECT_EQ(page.verticalBar()->value(), -50);
}

// A position report sets the bars through barValue: 2500 is clamped to 2000, and -10.7 is negated
// and truncated to 10. The view keeps its centre, 40 and 60, the second being -60 negated.
TEST_F(DialogViewTest, PositionReportsMoveTheBarsButNotTheView)
{
    page.slotHSlider(40);
    page.slotVSlider(-60);
    emit page.quarnWidget()->posChanged(2500, -10.7);
    EXPECT_EQ(page.horizontalBar()->value(), 2000);
    EXPECT_EQ(page.verticalBar()->value(), 10);
    EXPECT_DOUBLE_EQ(view()->getCenterX(), 40.0);
    EXPECT_DOUBLE_EQ(view()->getCenterY(), 60.0);

    // Only the bar moved back from here moves the view again.
    page.horizontalBar()->setValue(100);
    EXPECT_DOUBLE_EQ(view()->getCenterX(), 100.0);
}

// The built-in sheet pads every push button by 5 pixels, which leaves a
// 17 x 17 button no room for its digit.
TEST(DialogViewHomeButtonTest, ShowsItsDigitUnderTheBuiltInStyleSheet)
{
    // Loads the built-in style sheet for the whole application. The assert shows that the sheet
    // was really found.
    Quarn::loadStyleFile(Quarn::styleFile(""));
    ASSERT_FALSE(qApp->styleSheet().isEmpty());
    QRect digit;
    {
        DialogView page(nullptr);
        page.resize(400, 300);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QPushButton* home = page.homeButton();
        ASSERT_EQ(home->text(), "0");
        // Grabbed after the window is exposed, so the style sheet's padding is already applied.
        const QImage image = home->grab().toImage();
        // The sheet's border is light grey; only the digit is dark.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    digit |= QRect(x, y, 1, 1);
        // The button must stay within 17 logical pixels; the grab is in device pixels.
        EXPECT_LE(image.width(), 17 * image.devicePixelRatio());
    }
    // Cleared after the page is gone, so later tests run without the sheet.
    qApp->setStyleSheet(QString());
    // The whole digit, not the bits that a 5-pixel content box lets through.
    ASSERT_FALSE(digit.isEmpty());
    // The dark pixels' bounding box must be at least 4 wide and 7 high. Only a digit drawn in full
    // reaches that.
    EXPECT_GE(digit.height(), 7) << digit.width() << "x" << digit.height();
    EXPECT_GE(digit.width(), 4) << digit.width() << "x" << digit.height();
}

TEST(DialogViewBarValueTest, TruncatesTowardZeroWithinTheRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* name;
        double position;
        int value;
    } rows[] = {
        {"inside", 10.7, 10},        {"negative", -10.7, -10},     {"beyond", 2500.0, 2000},
        {"below", -1e300, -2000},    {"infinite", inf, 2000},      {"minus infinite", -inf, -2000},
        {"nan", std::nan(""), 0},    {"edge", 2000.0, 2000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DialogView::barValue(row.position, -2000, 2000), row.value);
    }
}

// A command from the canvas is passed on once by the page, with the same number.
TEST_F(DialogViewTest, RepeatsTheCanvasCommands)
{
    QSignalSpy spy(&page, &DialogView::signalToolButton);
    emit page.quarnWidget()->signalToolButton(120);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 120);
}
