// SPDX-License-Identifier: GPL-3.0-or-later
// The colour palette, the colour picker, the colour button and the colour
// dialog, driven through their controls.
#include "Pickers/ColorTable.h"
#include "Pickers/DialogColor.h"
#include "Pickers/WidgetColorButton.h"
#include "Pickers/WidgetPropertyColor.h"
#include "support/DropDown.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>

using namespace Quarn2D;

namespace {

// Formats as "r,g,b,a" decimals so failures print readable bytes; the none flag is not included.
std::string bytes(const Color& color)
{
    return std::to_string(color.r()) + "," + std::to_string(color.g()) + "," + std::to_string(color.b()) + "," +
           std::to_string(color.a());
}

Color signalledColor(const QSignalSpy& spy, int index)
{
    // Reads the first argument of the index-th emission.
    return qvariant_cast<Color>(spy.at(index).at(0));
}

template <typename T>
T* child(QObject& parent, const char* name)
{
    // A missing child fails the test without aborting it and returns null.
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QAbstractButton* paletteButton(QObject& owner, int id)
{
    // Ids are palette table entries, for example 64 for blue and 200 for the first grey.
    return child<QButtonGroup>(owner, "paletteGroup")->button(id);
}

// What a widget receives from a real double click: a click, then the double
// click in place of the second press, then its release.
void doubleClick(QWidget* widget)
{
    // Sends press and release, then a double click in place of the second press, then the final
    // release.
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

} // namespace

TEST(ColorTableTest, EntriesFollowTheBrightnessRule)
{
    const struct
    {
        const char* name;
        int id;
        const char* rgba;
    } cases[] = {
        {"red, full", 0, "255,0,0,255"},
        {"red, darkest", 7, "76,0,0,255"},
        {"half red, darkest", 15, "38,0,0,255"},
        {"orange, row 1", 17, "229,114,0,255"},
        {"white", 192, "255,255,255,255"},
        {"white column's last", 199, "76,76,76,255"},
        {"grey column's first", 200, "76,76,76,255"},
        {"grey row 1", 201, "65,65,65,255"},
        {"black", 207, "0,0,0,255"},
    };
    // Each column holds 8 entries, and the ids run from 0 to 207. The white column (192 to 199)
    // ends on the same 76 grey that starts the grey column (200).
    const ColorTable table = createColorTable();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Color entry;
        ASSERT_TRUE(colorTableEntry(table, row.id, entry));
        EXPECT_EQ(bytes(entry), row.rgba);
        EXPECT_FALSE(entry.none());
    }
    // A failed lookup must leave the output colour as it was.
    Color untouched(1, 2, 3);
    EXPECT_FALSE(colorTableEntry(table, -1, untouched));
    EXPECT_FALSE(colorTableEntry(table, 208, untouched));
    EXPECT_EQ(bytes(untouched), "1,2,3,255");
}

TEST(WidgetPropertyColorTest, SharedGreyChecksTheLaterButtonWithoutSignal)
{
    // True builds the picker as a drop-down menu's content; false, used further down, makes it a
    // window of its own.
    WidgetPropertyColor picker(nullptr, true);
    QSignalSpy colors(&picker, &WidgetPropertyColor::signalColor);
    // Both 199 and 200 match this grey; the later id is checked, and no signal is sent.
    picker.setColor(Color(76, 76, 76));
    EXPECT_TRUE(paletteButton(picker, 200)->isChecked());
    EXPECT_FALSE(paletteButton(picker, 199)->isChecked());

    // No entry matches: the checked button stays.
    picker.setColor(Color(1, 2, 3));
    EXPECT_TRUE(paletteButton(picker, 200)->isChecked());
    EXPECT_EQ(colors.count(), 0);
}

TEST(WidgetPropertyColorTest, PalettePickIsOpaqueAndClearsNone)
{
    WidgetPropertyColor picker(nullptr, true);
    Color faint(10, 20, 30, 40);
    faint.setNone(true);
    picker.setColor(faint);
    QSignalSpy colors(&picker, &WidgetPropertyColor::signalColor);

    // Entry 16 is opaque orange. A palette pick sets alpha to 255 and clears the none flag.
    QTest::mouseClick(paletteButton(picker, 16), Qt::LeftButton);
    ASSERT_EQ(colors.count(), 1);
    EXPECT_EQ(bytes(signalledColor(colors, 0)), "255,127,0,255");
    EXPECT_EQ(bytes(picker.color()), "255,127,0,255");
    EXPECT_FALSE(picker.color().none());
    EXPECT_EQ(child<QSpinBox>(picker, "paletteA")->value(), 255);
}

TEST(WidgetPropertyColorTest, ChannelControlsSetOneByteAndKeepNone)
{
    WidgetPropertyColor picker(nullptr, true);
    Color start(10, 20, 30, 40);
    start.setNone(true);
    picker.setColor(start);
    QSignalSpy colors(&picker, &WidgetPropertyColor::signalColor);

    // Each control changes only its own channel, and the none flag survives.
    child<QSpinBox>(picker, "paletteG")->setValue(200);
    child<QSlider>(*picker.findChild<QWidget*>("rgba"), "sliderA")->setValue(99);
    ASSERT_EQ(colors.count(), 2);
    EXPECT_EQ(bytes(picker.color()), "10,200,30,99");
    EXPECT_TRUE(picker.color().none());
    // The other tabs follow.
    EXPECT_EQ(child<QSpinBox>(*picker.findChild<QWidget*>("rgba"), "spinG")->value(), 200);
    EXPECT_EQ(child<QSlider>(picker, "paletteAlphaSlider")->value(), 99);
}

TEST(WidgetPropertyColorTest, GreyKeepsNoHueWhenHueOrSaturationMove)
{
    // Both greys must keep hue and saturation at 0 when those sliders move.
    for (int grey : {76, 128}) {
        SCOPED_TRACE(grey);
        WidgetPropertyColor picker(nullptr, true);
        picker.setColor(Color(grey, grey, grey));
        QWidget* hsva = picker.findChild<QWidget*>("hsva");
        ASSERT_NE(hsva, nullptr);
        QSpinBox* h = child<QSpinBox>(*hsva, "spinH");
        QSpinBox* s = child<QSpinBox>(*hsva, "spinS");
        QSpinBox* v = child<QSpinBox>(*hsva, "spinV");
        EXPECT_EQ(h->value(), 0);
        EXPECT_EQ(s->value(), 0);
        EXPECT_EQ(v->value(), grey);

        QSignalSpy colors(&picker, &WidgetPropertyColor::signalColor);
        // Both moves still signal, but the colour bytes stay grey.
        child<QSlider>(*hsva, "sliderS")->setValue(200);
        child<QSlider>(*hsva, "sliderH")->setValue(120);
        EXPECT_EQ(colors.count(), 2);
        const std::string expected = std::to_string(grey) + "," + std::to_string(grey) + "," +
                                     std::to_string(grey) + ",255";
        EXPECT_EQ(bytes(picker.color()), expected);
        EXPECT_EQ(h->value(), 0);
        EXPECT_EQ(s->value(), 0);
        EXPECT_EQ(v->value(), grey);
    }
}

TEST(WidgetPropertyColorTest, ValueOfAColourMovesItsBrightness)
{
    WidgetPropertyColor picker(nullptr, true);
    picker.setColor(Color(255, 0, 0));
    QWidget* hsva = picker.findChild<QWidget*>("hsva");
    ASSERT_NE(hsva, nullptr);
    // Setting value to 0 scales every channel down, so pure red becomes black.
    child<QSpinBox>(*hsva, "spinV")->setValue(0);
    EXPECT_EQ(bytes(picker.color()), "0,0,0,255");
}

TEST(WidgetPropertyColorTest, AlphaShowsInTheNameButNotInTheSwatch)
{
    WidgetPropertyColor picker(nullptr, true);
    picker.setColor(Color(255, 0, 0, 128));
    // Alpha 128 appears first in the name as hex 80; the swatch below shows the colour without it.
    EXPECT_TRUE(child<QLineEdit>(picker, "colorName")->text().startsWith("#80"));
    EXPECT_EQ(child<QLabel>(picker, "swatch")->styleSheet(), "background-color: #ff0000;");
}

TEST(WidgetPropertyColorTest, NameFieldAppliesOnlyTextThatParses)
{
    const struct
    {
        const char* name;
        const char* text;
        const char* rgba; // nullptr: nothing changes
    } cases[] = {
        {"alpha first", "#80ff0000", "255,0,0,128"},
        {"short form", "#0f0", "0,255,0,255"},
        {"named", "blue", "0,0,255,255"},
        {"half typed", "#80ff", nullptr},
        {"five digits", "#12345", nullptr},
        {"empty", "", nullptr},
        {"unknown name", "notacolour", nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        WidgetPropertyColor picker(nullptr, true);
        Color start(1, 2, 3, 4);
        start.setNone(true);
        picker.setColor(start);
        QSignalSpy colors(&picker, &WidgetPropertyColor::signalColor);
        // Only complete text is applied, and the none flag stays set when it is.
        child<QLineEdit>(picker, "colorName")->setText(row.text);
        if (row.rgba) {
            ASSERT_EQ(colors.count(), 1);
            EXPECT_EQ(bytes(signalledColor(colors, 0)), row.rgba);
            EXPECT_EQ(bytes(picker.color()), row.rgba);
            EXPECT_TRUE(picker.color().none());
        } else {
            EXPECT_EQ(colors.count(), 0);
            EXPECT_EQ(bytes(picker.color()), "1,2,3,4");
        }
    }
}

TEST(WidgetPropertyColorTest, TypedNameIsLeftAloneWhileTyping)
{
    WidgetPropertyColor picker(nullptr, true);
    picker.move(100, 100);
    picker.show();
    QLineEdit* name = child<QLineEdit>(picker, "colorName");
    name->setFocus();
    QApplication::processEvents();
    // Offscreen runs may give no keyboard focus, and the test skips rather than fails.
    if (!name->hasFocus())
        GTEST_SKIP() << "the name field gets no keyboard focus here";
    name->selectAll();
    QTest::keyClicks(name, "#80ff0000");
    // Text being typed is not rewritten with the picker's own name format.
    EXPECT_EQ(name->text(), "#80ff0000");
    EXPECT_EQ(bytes(picker.color()), "255,0,0,128");
    picker.hide();
}

TEST(WidgetPropertyColorTest, HidesKeepTheTenNewestColoursSharedByAllPickers)
{
    // The recent list is shared by all pickers. Eleven distinct hides, one more than the ten kept,
    // push out whatever earlier tests left.
    WidgetPropertyColor picker(nullptr, false);
    QSignalSpy finished(&picker, &WidgetPropertyColor::signalFinished);
    for (int i = 1; i <= 11; ++i) {
        picker.setColor(Color(static_cast<unsigned char>(i), 0, 0));
        picker.show();
        picker.hide();
    }
    EXPECT_EQ(finished.count(), 11);
    // A reference, so it reflects the later hides below.
    const std::vector<Color>& recent = WidgetPropertyColor::recentColors();
    ASSERT_EQ(recent.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bytes(recent[i]), std::to_string(11 - i) + ",0,0,255") << i;

    // A listed colour moves to the front, once.
    picker.setColor(Color(5, 0, 0));
    picker.show();
    picker.hide();
    ASSERT_EQ(recent.size(), 10u);
    EXPECT_EQ(bytes(recent[0]), "5,0,0,255");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), Color(5, 0, 0)), 1);
    EXPECT_EQ(bytes(recent[9]), "2,0,0,255");

    WidgetPropertyColor other(nullptr, true);
    QButtonGroup* group = other.findChild<QButtonGroup*>("recentGroup");
    ASSERT_NE(group, nullptr);
    // A picker built afterwards shows the shared list, with 11 written in hex as 0b.
    EXPECT_EQ(group->button(0)->styleSheet(), "background-color: #050000;");
    EXPECT_EQ(group->button(1)->styleSheet(), "background-color: #0b0000;");

    // A recent pick takes the entry, none flag included.
    QSignalSpy colors(&other, &WidgetPropertyColor::signalColor);
    // Button 1 holds the 11 entry.
    QTest::mouseClick(group->button(1), Qt::LeftButton);
    ASSERT_EQ(colors.count(), 1);
    EXPECT_EQ(bytes(other.color()), "11,0,0,255");
}

TEST(WidgetPropertyColorTest, DoubleClickClosesThroughTheMenuOrHides)
{
    WidgetPropertyColor inMenu(nullptr, true);
    QSignalSpy closes(&inMenu, &WidgetPropertyColor::signalClose);
    // Inside a menu, a double click asks the menu to close.
    doubleClick(paletteButton(inMenu, 64));
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(bytes(inMenu.color()), "0,0,255,255");

    WidgetPropertyColor alone(nullptr, false);
    QSignalSpy aloneCloses(&alone, &WidgetPropertyColor::signalClose);
    alone.show();
    // A standalone picker hides itself instead of signalling.
    doubleClick(paletteButton(alone, 64));
    EXPECT_FALSE(alone.isVisible());
    EXPECT_EQ(aloneCloses.count(), 0);
}

TEST(WidgetColorButtonTest, SetColorShowsTheOpaqueBarAndEmitsNothing)
{
    WidgetColorButton button(nullptr);
    QSignalSpy changed(&button, &WidgetColorButton::signalColorChanged);
    QSignalSpy pickerColors(button.picker(), &WidgetPropertyColor::signalColor);
    // Setting a colour reaches the picker but emits nothing from either widget.
    button.setColor(Color(255, 0, 0, 128));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(pickerColors.count(), 0);
    EXPECT_EQ(bytes(button.picker()->color()), "255,0,0,128");

    // The bar occupies x 20 to 86 and y 6 to 13, which is 67 by 8, or 536 pixels. The pixels are
    // pure red even at alpha 128.
    ASSERT_EQ(button.size(), QSize(100, 20));
    const QImage face = button.grab().toImage();
    int red = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            const bool inBar = x >= 20 && x <= 86 && y >= 6 && y <= 13;
            const bool isRed = face.pixel(x, y) == qRgb(255, 0, 0);
            red += isRed;
            if (inBar != isRed)
                ADD_FAILURE() << "pixel " << x << "," << y << " " << std::hex << face.pixel(x, y);
        }
    }
    EXPECT_EQ(red, 67 * 8);
}

TEST(WidgetColorButtonTest, ClosingTheDropDownUnchangedFinishesOnce)
{
    WidgetColorButton button(nullptr);
    button.setColor(Color(1, 2, 3));
    button.show();
    QSignalSpy changed(&button, &WidgetColorButton::signalColorChanged);
    QSignalSpy finished(&button, &WidgetColorButton::signalFinished);
    bool shown = false;
    // Closing the menu with no edit finishes once and sends no change.
    EXPECT_TRUE(QuarnEditorTest::runDropDown(button, [&](QWidget* menu) {
        shown = button.picker()->isVisible();
        ASSERT_NE(menu, nullptr);
        menu->close();
    }));
    EXPECT_TRUE(shown);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(button.picker()->isVisible());
}

TEST(WidgetColorButtonTest, PaletteDoubleClickReportsAndClosesTheDropDown)
{
    WidgetColorButton button(nullptr);
    button.show();
    QSignalSpy changed(&button, &WidgetColorButton::signalColorChanged);
    QSignalSpy finished(&button, &WidgetColorButton::signalFinished);
    // Two rounds check that the drop-down opens and finishes again after a double click has closed
    // it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(QuarnEditorTest::runDropDown(button, [&](QWidget*) {
            doubleClick(paletteButton(*button.picker(), 64));
        }));
    }
    // The second round picks the same blue, so only the first change is required.
    ASSERT_GE(changed.count(), 1);
    EXPECT_EQ(bytes(signalledColor(changed, 0)), "0,0,255,255");
    EXPECT_EQ(bytes(button.color()), "0,0,255,255");
    EXPECT_EQ(finished.count(), 2);
}

TEST(WidgetColorButtonTest, BackgroundPressKeepsTheDropDownOpen)
{
    WidgetColorButton button(nullptr);
    button.show();
    bool stillOpen = false;
    QuarnEditorTest::runDropDown(button, [&](QWidget* menu) {
        // A press at the picker's corner, away from its controls, must not close the menu.
        QTest::mouseClick(button.picker(), Qt::LeftButton, {}, QPoint(1, 1));
        stillOpen = menu && menu->isVisible() && button.picker()->isVisible();
        if (menu)
            menu->close();
    });
    EXPECT_TRUE(stillOpen);
}

TEST(WidgetPropertyColorTest, PressOutsideClosesThePopupWindow)
{
    WidgetPropertyColor picker(nullptr, false);
    picker.move(100, 100);
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy finished(&picker, &WidgetPropertyColor::signalFinished);
    // The press lands outside the window and closes it, finishing once.
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(finished.count(), 1);
}

TEST(WidgetColorButtonTest, DestroyingTheButtonDestroysItsPicker)
{
    auto* fresh = new WidgetColorButton(nullptr);
    QPointer<WidgetPropertyColor> freshPicker = fresh->picker();
    // The picker is destroyed with its button.
    delete fresh;
    EXPECT_TRUE(freshPicker.isNull());

    // Also once a drop-down has taken the picker and given it back.
    auto* used = new WidgetColorButton(nullptr);
    used->show();
    QPointer<WidgetPropertyColor> usedPicker = used->picker();
    // The drop-down borrows the picker and gives it back; it is still destroyed with the button
    // afterwards.
    QuarnEditorTest::runDropDown(*used, [](QWidget* menu) {
        if (menu)
            menu->close();
    });
    delete used;
    EXPECT_TRUE(usedPicker.isNull());
}

namespace {

// Answers the modal dialog once it runs.
void answerDialog(const std::function<void(DialogColor&)>& step)
{
    // getColor blocks in the dialog's modal loop, so the step is queued to run once that loop
    // starts. It must be scheduled before getColor is called.
    QTimer::singleShot(0, [step]() {
        auto* dialog = qobject_cast<DialogColor*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no colour dialog is running";
            return;
        }
        step(*dialog);
    });
}

QPushButton* pushButton(DialogColor& dialog, const QString& text)
{
    // Finds the push button by its text, and reports a failure and returns null when none matches.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

} // namespace

TEST(DialogColorTest, CancelReturnsTheArgumentAndOkTheChoice)
{
    Color start(10, 20, 30, 40);
    start.setNone(true);

    answerDialog([](DialogColor& dialog) {
        QTest::mouseClick(paletteButton(dialog, 0), Qt::LeftButton);
        // Cancel returns the argument unchanged, none flag included, and sets ok to false.
        QTest::mouseClick(pushButton(dialog, "Cancel"), Qt::LeftButton);
    });
    bool ok = true;
    const Color cancelled = DialogColor::getColor(start, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(bytes(cancelled), "10,20,30,40");
    EXPECT_TRUE(cancelled.none());

    answerDialog([](DialogColor& dialog) {
        // Ok returns the red pick opaque with the none flag cleared.
        QTest::mouseClick(paletteButton(dialog, 0), Qt::LeftButton);
        QTest::mouseClick(pushButton(dialog, "Ok"), Qt::LeftButton);
    });
    const Color chosen = DialogColor::getColor(start, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes(chosen), "255,0,0,255");
    EXPECT_FALSE(chosen.none());
}

TEST(DialogColorTest, TypedAlphaActsLikeTheSlider)
{
    DialogColor dialog(nullptr, Color(255, 0, 0));
    QSpinBox* alpha = child<QSpinBox>(dialog, "spinA");
    QSlider* slider = child<QSlider>(dialog, "sliderA");
    EXPECT_EQ(slider->value(), 255);
    // Ctrl+A selects the spin box text so the typed digits replace it.
    QTest::keyClick(alpha, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(alpha, "128");
    EXPECT_EQ(dialog.color().a(), 128);
    EXPECT_EQ(slider->value(), 128);

    // The link runs both ways: the slider updates the spin box and the colour.
    slider->setValue(7);
    EXPECT_EQ(alpha->value(), 7);
    EXPECT_EQ(bytes(dialog.color()), "255,0,0,7");
}

TEST(DialogColorTest, OnlyMatchingPaletteButtonsAreChecked)
{
    DialogColor grey(nullptr, Color(76, 76, 76));
    EXPECT_TRUE(paletteButton(grey, 200)->isChecked());
    EXPECT_FALSE(paletteButton(grey, 199)->isChecked());

    DialogColor other(nullptr, Color(1, 2, 3));
    QButtonGroup* group = other.findChild<QButtonGroup*>("paletteGroup");
    ASSERT_NE(group, nullptr);
    // With no matching entry, a hidden button with kNoPaletteId takes the check, so no visible
    // swatch appears selected.
    EXPECT_EQ(group->checkedId(), DialogColor::kNoPaletteId);
    EXPECT_FALSE(group->button(DialogColor::kNoPaletteId)->isVisible());
}
