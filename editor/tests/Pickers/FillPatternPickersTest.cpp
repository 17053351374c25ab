// SPDX-License-Identifier: GPL-3.0-or-later
// The fill-pattern button and its drop-down grid.
#include "Pickers/PreviewImages.h"
#include "Pickers/WidgetFillPatternButton.h"
#include "Pickers/WidgetFillStylePopup.h"
#include "Pickers/WidgetPropertyFillPattern.h"
#include "Resources/FillPatternContainer.h"
#include "support/DropDown.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Quarn2D;

namespace {

// The store keeps each byte's leftmost pixel in its most significant bit.
bool maskBit(const FillPattern& pattern, int x, int y)
{
    // Each 32-pixel row takes four bytes, so x = 9, y = 5 reads byte 21 and shifts it right by 6,
    // which matches the 0x40 set in the first test.
    return (pattern.mask[4 * y + x / 8] >> (7 - x % 8)) & 1;
}

// Compares a 32 x 32 area of an image with the pattern: black where a bit is
// set, not black elsewhere.
int mismatches(const QImage& image, QPoint topLeft, const FillPattern& pattern)
{
    int wrong = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = image.pixel(topLeft + QPoint(x, y));
            // A pixel counts as black only when it is fully opaque with zero red, green and blue;
            // any other colour counts as an unset bit.
            const bool black = qAlpha(pixel) == 255 && (pixel & 0xffffff) == 0;
            if (black != maskBit(pattern, x, y)) {
                // Only the first five wrong pixels are reported, but every one is counted, so a
                // wholly wrong image does not flood the log.
                if (wrong < 5)
                    ADD_FAILURE() << "pattern " << pattern.index << " pixel " << x << "," << y << " is "
                                  << std::hex << pixel;
                ++wrong;
            }
        }
    }
    return wrong;
}

// A pattern whose rows and columns differ, so a flipped layout shows.
int lopsidedPattern()
{
    // Returns the index of the first pattern that differs from its own left-right mirror, or -1
    // when every pattern is symmetric about its vertical centre line.
    for (const FillPattern& pattern : FillPatternContainer::instance().pattern()) {
        bool mirrored = true;
        for (int y = 0; y < 32 && mirrored; ++y)
            for (int x = 0; x < 32 && mirrored; ++x)
                mirrored = maskBit(pattern, x, y) == maskBit(pattern, 31 - x, y);
        if (!mirrored)
            return pattern.index;
    }
    return -1;
}

QButtonGroup* groupOf(QWidget& widget)
{
    auto* group = widget.findChild<QButtonGroup*>();
    // EXPECT is used rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void; a missing group still comes back as null.
    EXPECT_NE(group, nullptr);
    return group;
}

} // namespace

TEST(FillPatternImageTest, LeftmostPixelIsTheMostSignificantBit)
{
    FillPattern pattern;
    pattern.mask[0] = 0x80;  // row 0, x 0
    // Byte 3 covers x 24 to 31, and its lowest bit is the rightmost of those, x 31.
    pattern.mask[3] = 0x01;  // row 0, x 31
    pattern.mask[4 * 5 + 1] = 0x40; // row 5, x 9
    const QImage image = fillPatternImage(pattern);
    ASSERT_EQ(image.size(), QSize(32, 32));
    // The image is converted first so that pixel() yields ARGB values the black test can read.
    EXPECT_EQ(mismatches(image.convertToFormat(QImage::Format_ARGB32), QPoint(0, 0), pattern), 0);
    // Set bits draw black and unset bits draw white.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(WidgetPropertyFillPatternTest, GridHoldsEveryPatternAsDrawn)
{
    WidgetPropertyFillPattern picker(nullptr);
    // Unlike the pop-up, this grid is a plain widget, not a Qt::Popup window.
    EXPECT_FALSE(picker.windowFlags().testFlag(Qt::Popup));
    const std::vector<FillPattern> patterns = FillPatternContainer::instance().pattern();
    QButtonGroup* group = groupOf(picker);
    ASSERT_EQ(group->buttons().size(), 60);
    auto* grid = qobject_cast<QGridLayout*>(picker.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), 6);
    for (int k = 0; k < 60; ++k) {
        SCOPED_TRACE(k);
        QAbstractButton* button = group->button(k);
        ASSERT_NE(button, nullptr);
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(button), &r, &c, &rs, &cs);
        // The layout is row-major with six columns, so button 13 sits at row 2, column 1; the
        // value pop-ups are column-major instead.
        EXPECT_EQ(r, k / 6);
        EXPECT_EQ(c, k % 6);
        const QImage icon = button->icon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(32, 32));
        // The button's id is also the pattern's position in the container's list.
        EXPECT_EQ(mismatches(icon, QPoint(0, 0), patterns[k]), 0);
    }
}

TEST(WidgetFillStylePopupTest, ButtonsShowThePatternsByIndex)
{
    WidgetFillStylePopup popup;
    // A pattern that is not mirror-symmetric makes a left-right flipped icon fail the comparison.
    const int index = lopsidedPattern();
    ASSERT_GE(index, 0);
    QAbstractButton* button = groupOf(popup)->button(index);
    ASSERT_NE(button, nullptr);
    const QImage icon = button->icon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(mismatches(icon, QPoint(0, 0), *FillPatternContainer::instance().getPattern(index)), 0);
}

TEST(WidgetFillPatternButtonTest, FaceShowsThePatternCentred)
{
    const int lopsided = lopsidedPattern();
    ASSERT_GE(lopsided, 0);
    const struct
    {
        const char* name;
        int set;
        int shown;
    } cases[] = {
        {"a pattern", lopsided, lopsided},
        {"minus one", -1, 0},
        {"past the end", 60, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        WidgetFillPatternButton button(nullptr);
        // The face is 100 x 42, so a centred 32 x 32 pattern starts at ((100 - 32) / 2, (42 - 32)
        // / 2) = (34, 5).
        ASSERT_EQ(button.size(), QSize(100, 42));
        QSignalSpy changed(&button, &WidgetFillPatternButton::signalPatternChanged);
        // Indices outside 0 to 59, such as -1 and 60, fall back to drawing pattern 0.
        button.setPattern(row.set);
        // Setting the pattern from code emits no change signal.
        EXPECT_EQ(changed.count(), 0);
        const QImage face = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(mismatches(face, QPoint(34, 5), *FillPatternContainer::instance().getPattern(row.shown)), 0);
    }
}

TEST(WidgetFillPatternButtonTest, UnknownPatternChecksNoNewButton)
{
    WidgetFillPatternButton button(nullptr);
    QSignalSpy picked(button.picker(), &WidgetPropertyFillPattern::signalPattern);
    // After 5 is set, -1 makes the picker report -1 yet leaves button 5 checked, and neither call
    // emits signalPattern.
    button.setPattern(5);
    button.setPattern(-1);
    EXPECT_EQ(button.picker()->pattern(), -1);
    EXPECT_EQ(groupOf(*button.picker())->checkedId(), 5);
    EXPECT_EQ(picked.count(), 0);
}

TEST(WidgetFillPatternButtonTest, PickingTheCurrentPatternStillReportsAndCloses)
{
    WidgetFillPatternButton button(nullptr);
    button.show();
    button.setPattern(4);
    QSignalSpy picked(button.picker(), &WidgetPropertyFillPattern::signalPattern);
    QSignalSpy changed(&button, &WidgetFillPatternButton::signalPatternChanged);
    bool shown = false;
    // runDropDown opens the drop-down and runs the lambda while it is shown; the click picks the
    // pattern that is already current.
    EXPECT_TRUE(QuarnEditorTest::runDropDown(button, [&](QWidget*) {
        shown = button.picker()->isVisible();
        QTest::mouseClick(groupOf(*button.picker())->button(4), Qt::LeftButton);
    }));
    EXPECT_TRUE(shown);
    // Picking the current value still emits once from the picker and once from the button, and the
    // picker hides.
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toInt(), 4);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 4);
    EXPECT_FALSE(button.picker()->isVisible());
}

TEST(WidgetFillPatternButtonTest, BackgroundPressKeepsTheDropDownOpen)
{
    WidgetFillPatternButton button(nullptr);
    button.show();
    bool stillOpen = false;
    QuarnEditorTest::runDropDown(button, [&](QWidget* menu) {
        // The point (1, 1) hits the picker's background rather than a pattern button.
        QTest::mouseClick(button.picker(), Qt::LeftButton, {}, QPoint(1, 1));
        stillOpen = menu && menu->isVisible();
        // The menu is closed by hand because the click above is expected to leave it open.
        if (menu)
            menu->close();
    });
    EXPECT_TRUE(stillOpen);
}

TEST(WidgetFillPatternButtonTest, DestroyingTheButtonDestroysItsPicker)
{
    auto* button = new WidgetFillPatternButton(nullptr);
    button->show();
    QPointer<WidgetPropertyFillPattern> picker = button->picker();
    // The picker is shown inside the drop-down before the button is deleted.
    QuarnEditorTest::runDropDown(*button, [](QWidget* menu) {
        if (menu)
            menu->close();
    });
    delete button;
    // QPointer clears itself when the picker is destroyed, so a null pointer shows that deleting
    // the button also deleted the picker.
    EXPECT_TRUE(picker.isNull());
}
