// SPDX-License-Identifier: GPL-3.0-or-later
// The rotate, scale and clone dialogs, answered from inside their modal loops.
// Runs offscreen.
#include "Canvas/DialogClone.h"
#include "Canvas/DialogRotate.h"
#include "Canvas/DialogScale.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "support/AnswerModal.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

using namespace Quarn2D;
using QuarnEditorTest::answerModal;

namespace {

// Clicks the first button whose text matches. When none does, the failure is recorded and the
// dialog is rejected, so its modal loop still ends and the test does not hang.
void press(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    dialog.reject();
}

void type(QAbstractSpinBox* box, const char* text)
{
    // Focus and selection come first so that the key clicks replace the shown text, unit suffix
    // included, rather than being inserted into it.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void retype(QLineEdit* field, const char* text)
{
    // Selecting all makes the typed text replace the field's whole content.
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

// One test: the kept angle lives for the whole process, so the openings follow
// each other.
TEST(ValueDialogsTest, RotateKeepsTheAngleAndCouplesTheSlider)
{
    QString shown;
    answerModal<DialogRotate>([&](DialogRotate& dialog) {
        auto* box = dialog.findChild<QwtDoubleSpinBox*>("angle");
        // The text is read before anything is typed, so it shows what the dialog opens with.
        shown = box->text();
        type(box, "45");
        press(dialog, "Ok");
    });
    bool ok = false;
    EXPECT_EQ(DialogRotate::getAngle(ok), 45.0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown, "0.00 deg");

    // On Cancel, getAngle reports 0 with ok false, yet the typed 30 is what the next opening
    // shows.
    answerModal<DialogRotate>([&](DialogRotate& dialog) {
        type(dialog.findChild<QwtDoubleSpinBox*>("angle"), "30");
        press(dialog, "Cancel");
    });
    EXPECT_EQ(DialogRotate::getAngle(ok), 0.0);
    EXPECT_FALSE(ok);

    int sliderAfterTyping = 0;
    double boxAfterSlider = 0;
    answerModal<DialogRotate>([&](DialogRotate& dialog) {
        auto* box = dialog.findChild<QwtDoubleSpinBox*>("angle");
        auto* slider = dialog.findChild<QSlider*>();
        shown = box->text();
        // Slider and box are coupled by a factor of ten. Slider -36 puts -360 into the box, and a
        // typed -15 moves the slider to -1, not -2.
        slider->setValue(-36);
        boxAfterSlider = box->value();
        type(box, "-15");
        sliderAfterTyping = slider->value();
        press(dialog, "Ok");
    });
    EXPECT_EQ(DialogRotate::getAngle(ok), -15.0);
    // The value typed before Cancel is kept in the dialog even though the answer was Cancel.
    EXPECT_EQ(shown, "30.00 deg");
    EXPECT_EQ(boxAfterSlider, -360.0);
    EXPECT_EQ(sliderAfterTyping, -1);
}

TEST(ValueDialogsTest, ScaleSliderKeepsToItsRangeWhileTheValueStays)
{
    QString shown;
    int slider = 0;
    answerModal<DialogScale>([&](DialogScale& dialog) {
        auto* box = dialog.findChild<QwtDoubleSpinBox*>("scale");
        shown = box->text();
        type(box, "5");
        // The slider is read after 5 is typed. It stops at 1, the end of its range, while the box
        // keeps 5.
        slider = dialog.findChild<QSlider*>()->value();
        press(dialog, "Ok");
    });
    bool ok = false;
    EXPECT_EQ(DialogScale::getScale(ok), 5.0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown, "100.00 %");
    EXPECT_EQ(slider, 1);
    // scale() gives the kept value without opening the dialog.
    EXPECT_EQ(DialogScale::scale(), 5.0);
}

TEST(ValueDialogsTest, CloneReadsItsFieldsAsCNumbers)
{
    QStringList shown;
    int count = 0;
    float xWhileUnreadable = -1;
    answerModal<DialogClone>([&](DialogClone& dialog) {
        auto* nrClones = dialog.findChild<QSpinBox*>("nrClones");
        count = nrClones->value();
        for (const char* name : {"Offset", "Rel-X", "Rel-Y", "Angle", "Offset-X", "Offset-Y", "X", "Y"})
            shown << dialog.findChild<QLineEdit*>(name)->text();
        auto* x = dialog.findChild<QLineEdit*>("X");
        // "1e" cannot be read as a number. clone() reads the fields while the dialog is open, and
        // the unreadable X counts as 0.
        retype(x, "1e");
        xWhileUnreadable = DialogClone::clone().translationX;
        retype(x, "10");
        retype(dialog.findChild<QLineEdit*>("Angle"), "30");
        type(nrClones, "3");
        press(dialog, "Ok");
    });
    bool ok = false;
    const CloneValue value = DialogClone::getClone(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(count, 1);
    // Each of the eight fields starts at "0", and the clone count starts at 1.
    EXPECT_EQ(shown, QStringList(8, "0"));
    EXPECT_EQ(xWhileUnreadable, 0.0f);
    EXPECT_EQ(value.nrClones, 3);
    EXPECT_EQ(value.rotationAngle, 30.0);
    EXPECT_EQ(value.translationX, 10.0f);
    EXPECT_EQ(value.rotationOffset + value.rotationX + value.rotationY + value.translationY
                  + value.translationOffsetX + value.translationOffsetY,
              0.0);

    // After Cancel, getClone reports ok false and a zeroed value. clone() still gives the count
    // kept from the accepted opening.
    answerModal<DialogClone>([&](DialogClone& dialog) { press(dialog, "Cancel"); });
    const CloneValue cancelled = DialogClone::getClone(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(cancelled.nrClones, 0);
    EXPECT_EQ(cancelled.rotationAngle, 0.0);
    EXPECT_EQ(DialogClone::clone().nrClones, 3);
}
