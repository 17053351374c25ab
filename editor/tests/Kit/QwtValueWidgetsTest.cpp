// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The value widgets: what they report, in which order, and which setters
// leave a focused field alone.
#include "Kit/QwtCheckBox.h"
#include "Kit/QwtComboBox.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtLineEdit.h"
#include "Kit/QwtTextEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Quarn2D;

namespace {

// Every value signal of a widget as one line, in the order they came.
template <typename Widget, typename Value>
void record(Widget* widget, QStringList* log)
{
    // This logs the one-argument signal as the value alone. Through the shared log it also shows
    // whether this signal comes before or after the id form.
    QObject::connect(widget, qOverload<Value>(&Widget::signalValueChanged),
                     [log](Value value) { log->append(QVariant(value).toString()); });
    // This logs the two-argument signal as "id:value", for example "5:true".
    QObject::connect(widget, qOverload<int, Value>(&Widget::signalValueChanged),
                     [log](int id, Value value) {
                         log->append(QString("%1:%2").arg(id).arg(QVariant(value).toString()));
                     });
}

// A shown, active window, so that focus is real.
class ActiveWindow
{
public:
    ActiveWindow()
    {
        // The layout places each widget passed to add, so the widgets have a size and can receive
        // events.
        mWindow.setLayout(new QVBoxLayout);
        mWindow.resize(200, 200);
    }
    template <typename Widget>
    Widget* add(Widget* widget)
    {
        mWindow.layout()->addWidget(widget);
        return widget;
    }
    // This returns whether the window became active within qWaitForWindowActive's timeout. Tests
    // assert on it because focus needs an active window.
    bool show()
    {
        mWindow.show();
        mWindow.activateWindow();
        return QTest::qWaitForWindowActive(&mWindow);
    }

private:
    QWidget mWindow;
};

QwtComboBox* comboOf(const std::vector<int>& values, QWidget* parent = nullptr)
{
    // Every item has the number as both its text and its user data. With a null parent the caller
    // owns the combo.
    auto* combo = new QwtComboBox(parent);
    for (int value : values)
        combo->addItem(QString::number(value), value);
    return combo;
}

void sendWheel(QWidget* widget, int delta)
{
    // The wheel goes to the widget's centre with no modifier in the event itself. Shift is known
    // to the widget only from the key presses sent by the test.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

TEST(QwtValueWidgetsTest, ComboSetValueFindsTheUserDataSilently)
{
    // The log is checked at the end to show that no setValue call below emits any value signal.
    std::unique_ptr<QwtComboBox> combo(comboOf({1, 7, 9}));
    QStringList log;
    record<QwtComboBox, int>(combo.get(), &log);

    combo->setValue(7);
    EXPECT_EQ(combo->currentIndex(), 1);
    // No item holds 8, so nothing is selected and the index becomes -1.
    combo->setValue(8);
    EXPECT_EQ(combo->currentIndex(), -1);
    // The string "9" selects the item whose user data is the int 9.
    combo->setValue(QString("9"));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();

    auto* items = qobject_cast<QStandardItemModel*>(combo->model());
    ASSERT_NE(items, nullptr);
    combo->setItemEnabled(9, false);
    // Value 8 matches no item, so no item changes.
    combo->setItemEnabled(8, false);
    EXPECT_TRUE(items->item(0)->isEnabled());
    EXPECT_TRUE(items->item(1)->isEnabled());
    EXPECT_FALSE(items->item(2)->isEnabled());
    // A string value also finds the item whose data is the int 9.
    combo->setItemEnabled(QString("9"), true);
    EXPECT_TRUE(items->item(2)->isEnabled());
}

TEST(QwtValueWidgetsTest, ComboTextValuesMatchCaseSensitively)
{
    QwtComboBox combo;
    combo.addItem("lower", QString("abc"));
    combo.addItem("upper", QString("ABC"));
    combo.setValue(QString("ABC"));
    EXPECT_EQ(combo.currentIndex(), 1);
    // "Abc" differs from both "abc" and "ABC" in case, so no item is chosen.
    combo.setValue(QString("Abc"));
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(QwtValueWidgetsTest, ComboReportsAChoiceAsValueThenIdAndValueThenText)
{
    ActiveWindow window;
    QwtComboBox* combo = window.add(comboOf({1, 25}));
    combo->setId(3);
    ASSERT_TRUE(window.show());
    combo->setFocus();

    QStringList log;
    QObject::connect(combo, qOverload<int>(&QwtComboBox::signalValueChanged),
                     [&log](int value) { log << QString("value %1").arg(value); });
    QObject::connect(combo, qOverload<int, int>(&QwtComboBox::signalValueChanged),
                     [&log](int id, int value) { log << QString("pair %1 %2").arg(id).arg(value); });
    QObject::connect(combo, qOverload<const QString&>(&QwtComboBox::signalValueChanged),
                     [&log](const QString& value) { log << "text " + value; });

    // A program change is no choice.
    combo->setCurrentIndex(1);
    // setCurrentIndex called from code emits none of the three value signals.
    combo->setCurrentIndex(0);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();

    // Key_Down counts as a user choice. It emits the int value, then id and value, then the text,
    // in that order.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(log, QStringList({"value 25", "pair 3 25", "text 25"}));
}

TEST(QwtValueWidgetsTest, ComboWheelOnlyWithShiftWaitsForShift)
{
    ActiveWindow window;
    QwtComboBox* combo = window.add(comboOf({1, 2, 3, 4}));
    // The line edit holds focus first, so only the enter event can move focus to the combo.
    window.add(new QwtLineEdit)->setFocus();
    ASSERT_TRUE(window.show());
    combo->setWheelOnlyWithShift(true);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(combo, &enter);
    EXPECT_TRUE(combo->hasFocus());

    // Shift is not held, so the wheel is ignored and the index stays 0.
    sendWheel(combo, -120);
    EXPECT_EQ(combo->currentIndex(), 0);
    QTest::keyPress(combo, Qt::Key_Shift);
    sendWheel(combo, -120);
    // With Shift held, one notch of -120 moves the combo down one item, from 0 to 1.
    EXPECT_EQ(combo->currentIndex(), 1);
    QTest::keyRelease(combo, Qt::Key_Shift);
    sendWheel(combo, -120);
    // Once Shift is released the wheel is ignored again.
    EXPECT_EQ(combo->currentIndex(), 1);

    combo->setWheelOnlyWithShift(false);
    sendWheel(combo, -120);
    // With the option off, the wheel works without Shift and moves from 1 to 2.
    EXPECT_EQ(combo->currentIndex(), 2);
}

TEST(QwtValueWidgetsTest, CheckBoxReportsEveryChangeWithItsId)
{
    QwtCheckBox box("Snap");
    box.setId(5);
    QStringList log;
    record<QwtCheckBox, bool>(&box, &log);

    // The second setChecked(true) adds nothing to the log. Only real changes are reported.
    box.setChecked(true);
    box.setChecked(true);
    // PartiallyChecked is reported as false. Going from partial to unchecked is then reported as
    // false a second time.
    box.setCheckState(Qt::PartiallyChecked);
    box.setChecked(false);
    EXPECT_EQ(log, QStringList({"true", "5:true", "false", "5:false", "false", "5:false"}));
}

TEST(QwtValueWidgetsTest, TextEditReportsTheWholePlainText)
{
    QwtTextEdit edit;
    edit.setId(2);
    QStringList log;
    record<QwtTextEdit, const QString&>(&edit, &log);

    // The whole plain text is reported, newline included, first alone and then with id 2.
    edit.setPlainText("first\nsecond");
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], "first\nsecond");
    EXPECT_EQ(log[1], "2:first\nsecond");

    log.clear();
    // After append the reported value is the full text, with the new line joined by a newline.
    edit.append("third");
    EXPECT_EQ(log.value(0), "first\nsecond\nthird");
}

TEST(QwtValueWidgetsTest, LineEditSetTextLeavesTheTypedTextWhileFocused)
{
    ActiveWindow window;
    auto* edit = window.add(new QwtLineEdit);
    edit->setId(8);
    ASSERT_TRUE(window.show());
    QStringList log;
    record<QwtLineEdit, const QString&>(edit, &log);

    edit->setFocus();
    QTest::keyClicks(edit, "ab");
    // Each typed character reports the whole current text, for example "a" and then "ab".
    EXPECT_EQ(log, QStringList({"a", "8:a", "ab", "8:ab"}));

    log.clear();
    // While the field has focus, setText leaves the typed text in place and emits nothing.
    edit->setText("from the model");
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_TRUE(log.isEmpty());

    edit->clearFocus();
    // Without focus, setText replaces the text and reports it in both signal forms.
    edit->setText("from the model");
    EXPECT_EQ(edit->text(), "from the model");
    EXPECT_EQ(log, QStringList({"from the model", "8:from the model"}));
}

TEST(QwtValueWidgetsTest, SpinBoxReportsStepsUnlessItWaitsForTheEnd)
{
    struct Case
    {
        const char* name;
        bool wait;
        QStringList expected;
    };
    // Steps of 0.5 from 1.0 give 1.5 and then 2. Without waiting, each step is reported and 2 is
    // reported again when editing ends; with waiting, only the end is reported.
    const Case cases[] = {
        {"every change and the end", false, {"1.5", "4:1.5", "2", "4:2", "2", "4:2"}},
        {"the end alone", true, {"2", "4:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveWindow window;
        auto* spin = window.add(new QwtDoubleSpinBox);
        spin->setId(4);
        spin->setSingleStep(0.5);
        spin->setValue(1.0);
        spin->setWaitForFinished(c.wait);
        ASSERT_TRUE(window.show());
        QStringList log;
        record<QwtDoubleSpinBox, double>(spin, &log);

        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Up);
        // A model update while the user steps is ignored.
        spin->setValue(9.0);
        // The value stays 2.0 because the spin box still has focus.
        EXPECT_DOUBLE_EQ(spin->value(), 2.0);
        // Editing finishes when focus leaves.
        spin->clearFocus();
        EXPECT_EQ(log, c.expected);

        // After focus has left, setValue takes effect.
        spin->setValue(9.0);
        EXPECT_DOUBLE_EQ(spin->value(), 9.0);
    }
}
