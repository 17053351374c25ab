// SPDX-License-Identifier: GPL-3.0-or-later
// Line-width and line-style combos and the three value pop-ups.
#include "Pickers/PreviewImages.h"
#include "Pickers/WidgetFillStylePopup.h"
#include "Pickers/WidgetLineStipple.h"
#include "Pickers/WidgetLineStylePopup.h"
#include "Pickers/WidgetLineWidth.h"
#include "Pickers/WidgetLineWidthPopup.h"
#include "Resources/StrokeContainer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

using namespace Quarn2D;

namespace {

QButtonGroup* groupOf(QWidget& popup)
{
    auto* group = popup.findChild<QButtonGroup*>();
    // EXPECT is used instead of ASSERT because fatal gtest assertions need a function that returns
    // void.
    EXPECT_NE(group, nullptr);
    return group;
}

// Rows of an icon that hold a drawn pixel in column x.
std::string drawnRows(const QImage& image, int x)
{
    std::string rows;
    for (int y = 0; y < image.height(); ++y) {
        // Only opaque pixels with zero grey count as drawn; the result lists their rows, each
        // followed by a space, for example "3 4 5 6 ".
        if (qAlpha(image.pixel(x, y)) == 255 && qGray(image.pixel(x, y)) == 0)
            rows += std::to_string(y) + " ";
    }
    return rows;
}

} // namespace

TEST(WidgetLineWidthTest, OffersWidthsOneToTwelve)
{
    WidgetLineWidth combo(nullptr);
    ASSERT_EQ(combo.count(), 12);
    for (int i = 0; i < 12; ++i) {
        // Item i holds width i + 1, both as its data and as its text.
        EXPECT_EQ(combo.itemData(i).toInt(), i + 1);
        EXPECT_EQ(combo.itemText(i), QString::number(i + 1));
    }
    combo.setValue(7);
    EXPECT_EQ(combo.currentIndex(), 6);
    // 20 is not among the twelve widths, so no item is selected.
    combo.setValue(20);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(WidgetLineWidthTest, LinePreviewIsAsThickAsItsWidth)
{
    EXPECT_EQ(drawnRows(lineWidthLineImage(1), 50), "5 ");
    // Width 1 draws row 5 only; width 4 spans rows 3 to 6, one more row above row 5 than below it.
    EXPECT_EQ(drawnRows(lineWidthLineImage(4), 50), "3 4 5 6 ");
}

TEST(WidgetLineStippleTest, OffersEveryStrokeByItsId)
{
    WidgetLineStipple combo(nullptr);
    const PtrList<Stroke> strokes = StrokeContainer::instance().strokes();
    ASSERT_EQ(combo.count(), static_cast<int>(strokes.size()));
    int i = 0;
    for (const SmartPtr<Stroke>& stroke : strokes) {
        // Items follow the container's order, with each stroke's id as data and no text.
        EXPECT_EQ(combo.itemData(i).toInt(), static_cast<int>(stroke->id()));
        EXPECT_TRUE(combo.itemText(i).isEmpty());
        ++i;
    }
}

TEST(StrokeImageTest, BitZeroIsTheFirstPixelOfEveryRepeat)
{
    const struct
    {
        const char* name;
        unsigned short stipple;
        const char* repeat; // one character per pixel of a 16-pixel repeat
    } cases[] = {
        {"0x0C0F", 0x0C0F, "XXXX......XX...."},
        {"0x8080", 0x8080, ".......X.......X"},
        {"0xFF00", 0xFF00, "........XXXXXXXX"},
        {"0xFFFF", 0xFFFF, "XXXXXXXXXXXXXXXX"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The 160 pixels hold ten 16-pixel repeats, and all three rows must match the same repeat.
        const QImage image = strokeImage(row.stipple, 160, 3);
        ASSERT_EQ(image.size(), QSize(160, 3));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 160; ++x) {
                const bool drawn = image.pixel(x, y) == qRgba(0, 0, 0, 255);
                // Bit n of the stipple controls pixel n of each repeat: 0x0C0F sets bits 0 to 3
                // and bits 10 and 11, giving XXXX at the start and XX at x 10 and 11.
                EXPECT_EQ(drawn, row.repeat[x % 16] == 'X') << x << "," << y;
            }
        }
    }
}

TEST(WidgetLineStylePopupTest, ButtonIconsShowTheStipple)
{
    WidgetLineStylePopup popup;
    // Button 10 is the stroke whose id is 10; only row 1, the icon's middle row, is checked.
    QAbstractButton* button = groupOf(popup)->button(10);
    ASSERT_NE(button, nullptr);
    const QImage icon = button->icon().pixmap(QSize(160, 3)).toImage();
    ASSERT_EQ(icon.size(), QSize(160, 3));
    for (int x = 0; x < 160; ++x) {
        const int k = x % 16;
        // These are the same drawn positions as the 0x0C0F repeat above: pixels 0 to 3, 10 and 11.
        const bool expected = k <= 3 || k == 10 || k == 11;
        EXPECT_EQ(qAlpha(icon.pixel(x, 1)) == 255, expected) << x;
    }
}

TEST(WidgetLineWidthPopupTest, BarsGrowAroundRowTwelve)
{
    WidgetLineWidthPopup popup;
    const struct
    {
        int width;
        const char* rows;
    } cases[] = {
        {1, "12 "},
        {2, "11 12 "},
        {3, "11 12 13 "},
        {20, "2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 "},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.width);
        // Button ids are the widths themselves, 1 to 20.
        QAbstractButton* button = groupOf(popup)->button(row.width);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::number(row.width));
        const QImage icon = button->icon().pixmap(QSize(150, 25)).toImage();
        ASSERT_EQ(icon.size(), QSize(150, 25));
        // A bar of width w starts at row 12 - w / 2 using integer division, so width 20 covers
        // rows 2 to 21 and width 3 covers rows 11 to 13; checking both end columns shows the bar
        // spans the whole 150-pixel icon.
        EXPECT_EQ(drawnRows(icon, 0), row.rows);
        EXPECT_EQ(drawnRows(icon, 149), row.rows);
    }
}

TEST(WidgetValuePopupTest, ButtonsFillColumnsOfTen)
{
    const struct
    {
        const char* name;
        std::function<QWidget*()> make;
        int buttons;
        int columns;
    } cases[] = {
        {"widths", [] { return new WidgetLineWidthPopup; }, 20, 2},
        {"strokes", [] { return new WidgetLineStylePopup; }, 10, 1},
        {"patterns", [] { return new WidgetFillStylePopup; }, 60, 6},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<QWidget> popup(row.make());
        EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Popup));
        auto* grid = qobject_cast<QGridLayout*>(popup->layout());
        ASSERT_NE(grid, nullptr);
        const QList<QAbstractButton*> buttons = groupOf(*popup)->buttons();
        ASSERT_EQ(buttons.size(), row.buttons);
        EXPECT_EQ(grid->columnCount(), row.columns);
        for (int k = 0; k < buttons.size(); ++k) {
            int r = 0, c = 0, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(buttons[k]), &r, &c, &rs, &cs);
            // Buttons fill each column of ten from top to bottom before moving to the next, so
            // button 13 sits at row 3, column 1.
            EXPECT_EQ(r, k % 10) << k;
            EXPECT_EQ(c, k / 10) << k;
        }
        // Each pop-up is sized to its grid's preferred size.
        EXPECT_EQ(popup->size(), grid->sizeHint());
    }
}

TEST(WidgetValuePopupTest, ChoiceSignalsOnceAndHides)
{
    WidgetLineWidthPopup popup;
    popup.move(50, 50);
    popup.show();
    // The pop-up must be exposed before a simulated click can reach its buttons.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    QSignalSpy values(&popup, &WidgetValuePopup::signalValue);
    QTest::mouseClick(groupOf(popup)->button(5), Qt::LeftButton);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 5);
    // Choosing a value hides the pop-up but leaves the chosen button checked.
    EXPECT_FALSE(popup.isVisible());
    EXPECT_TRUE(groupOf(popup)->button(5)->isChecked());
}

TEST(WidgetValuePopupTest, ClickOutsideClosesWithoutSignal)
{
    WidgetFillStylePopup popup;
    popup.move(50, 50);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    QSignalSpy values(&popup, &WidgetValuePopup::signalValue);
    // The point (-20, -20) lies outside the pop-up, and a press outside a Qt::Popup window closes
    // it.
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(values.count(), 0);
}

TEST(WidgetValuePopupTest, UnknownValueKeepsThePreviousChoice)
{
    WidgetLineStylePopup popup;
    QSignalSpy values(&popup, &WidgetValuePopup::signalValue);
    popup.setValue(3);
    popup.setValue(4);
    // 99 matches no button, so the check stays on 4.
    popup.setValue(99);
    QButtonGroup* group = groupOf(popup);
    EXPECT_EQ(group->checkedId(), 4);
    // Checking 4 cleared 3, so at most one button is checked at a time.
    EXPECT_FALSE(group->button(3)->isChecked());
    // setValue never emits signalValue.
    EXPECT_EQ(values.count(), 0);
}
