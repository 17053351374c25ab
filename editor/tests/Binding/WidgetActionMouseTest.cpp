// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The mouse-input page: the codes its combos store and the controls that the
// stored modes enable.
#include "Binding/WidgetActionMouse.h"
#include "Kit/QwtComboBox.h"
#include "Kit/QwtLineEdit.h"
#include "Kit/QwtSwitch.h"
#include "support/PageInput.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace Quarn2D;
using QuarnEditorTest::PageWindow;
using QuarnEditorTest::pickEntry;
using QuarnEditorTest::typeOver;

namespace {

// Drives the mouse-input page through its named child widgets and checks two things: the action
// record it writes, and which controls it enables. Each test gets a fresh page bound to a fresh
// action. Picks, typed text and clicks go in through the widgets, and results are read back from
// the action's mouse record or from the widgets' text and enabled state. The enabled-state helper
// packs the four dependent controls into one string, so a whole table of mode changes can be
// checked row by row. The last test unbinds the action and shows that no input reaches the old
// record.
class WidgetActionMouseTest : public testing::Test
{
protected:
    WidgetActionMouseTest()
    {
        mPage = mWindow.add(new WidgetActionMouse(nullptr));
        // The page is bound before any test body runs, so every combo and edit already shows the
        // new action's values.
        mPage->setAction(mAction);
    }

    template <typename T>
    T* child(const char* name)
    {
        T* found = mPage->findChild<T*>(name);
        // A wrong name fails with that name in the message and hands back null.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QwtComboBox* combo(const char* name) { return child<QwtComboBox>(name); }
    QwtLineEdit* edit(const char* name) { return child<QwtLineEdit>(name); }
    // Returns the record by value on each call, so every check sees what the page has stored up to
    // that moment.
    ActionParameterMouse record() const { return mAction->actionParameterMouse(); }

    // Enabled states of the increment-mode combo, the step and both bounds.
    std::string enabledStates()
    {
        // One character per control, in the order increment mode, step, minimum, maximum. For
        // example, "0100" means only the step edit is enabled.
        std::string s;
        for (QWidget* w : {static_cast<QWidget*>(combo("comboIncMode")), static_cast<QWidget*>(edit("editIncValue")),
                           static_cast<QWidget*>(edit("editMin")), static_cast<QWidget*>(edit("editMax"))})
            s += w->isEnabled() ? '1' : '0';
        return s;
    }

    PageWindow mWindow;
    // The action the page writes into; the last test unbinds it and checks that it stayed at a new
    // action's values.
    SmartPtr<Action> mAction{new Action};
    WidgetActionMouse* mPage = nullptr;
};

} // namespace

TEST_F(WidgetActionMouseTest, NewActionShowsItsDefaults)
{
    EXPECT_EQ(mPage->title(), "Mouse Input");
    EXPECT_TRUE(mPage->isEnabled());
    EXPECT_EQ(combo("comboButton")->currentText(), "Left Button");
    EXPECT_EQ(combo("comboEvent")->currentText(), "Press");
    EXPECT_EQ(combo("comboSetMode")->currentText(), "Set to");
    EXPECT_EQ(combo("comboIncMode")->currentText(), "Limit");
    EXPECT_EQ(edit("editIncValue")->text(), "1");
    EXPECT_EQ(edit("editMin")->text(), "0");
    EXPECT_EQ(edit("editMax")->text(), "1");
    EXPECT_TRUE(child<QwtSwitch>("switchInvisible")->isChecked());
    // With the set mode at Set to, the increment mode and both bounds are off; the Press event
    // keeps the step on.
    EXPECT_EQ(enabledStates(), "0100");
    EXPECT_TRUE(combo("comboButton")->isEnabled());
    EXPECT_TRUE(combo("comboEvent")->isEnabled());
    EXPECT_TRUE(combo("comboSetMode")->isEnabled());
}

TEST_F(WidgetActionMouseTest, ModesEnableTheBoundsAndEventsTheStep)
{
    // Each row picks one entry and gives the expected states afterwards, and the rows build on
    // each other. Read together they show the rules: the increment-mode combo is on only under
    // Increment/Decrement, and the bounds are on only there and not with Unlimited. The step is
    // off for the move and rotate events, so Unlimited followed by Move X gives "1000".
    const struct
    {
        const char* control;
        const char* entry;
        const char* states; // increment mode, step, minimum, maximum
    } steps[] = {
        {"comboSetMode", "Increment/Decrement", "1111"},
        {"comboIncMode", "Loop", "1111"},
        {"comboIncMode", "Unlimited", "1100"},
        {"comboEvent", "Move X", "1000"},
        {"comboIncMode", "Limit", "1011"},
        {"comboEvent", "Hover Enter", "1111"},
        {"comboSetMode", "Set to", "0100"},
        {"comboEvent", "Rotate", "0000"},
    };
    // Each of the eight picks changes a stored value, so one change signal per row is expected.
    QSignalSpy changed(mPage, &WidgetActionMouse::signalChanged);
    for (const auto& s : steps) {
        // Names the failing row in the test output.
        SCOPED_TRACE(std::string(s.control) + " " + s.entry);
        pickEntry(combo(s.control), s.entry);
        EXPECT_EQ(enabledStates(), s.states);
    }
    EXPECT_EQ(changed.count(), 8);

    // A code from a file that no entry carries: no entry shown, rules still apply.
    ActionParameterMouse p = record();
    // MouseMove has no entry in the event combo. Writing it straight into the record and refilling
    // leaves the combo blank while the step stays off, so the enabling follows the stored code
    // rather than the combo.
    p.mouseAction = MouseMove;
    mAction->setActionParameterMouse(p);
    mPage->updateDialog();
    EXPECT_EQ(combo("comboEvent")->currentIndex(), -1);
    EXPECT_FALSE(edit("editIncValue")->isEnabled());
}

TEST_F(WidgetActionMouseTest, EachEventEntryStoresItsCode)
{
    const struct
    {
        const char* entry;
        EMouseAction code;
        bool step;
    } events[] = {
        {"Press", MousePress, true},           {"Release", MouseRelease, true},
        {"Double Click", MouseDoubleClick, true}, {"Move X", MouseMoveX, false},
        {"Move Y", MouseMoveY, false},          {"Move X Abs", MouseMoveXAbsolute, false},
        {"Move Y Abs", MouseMoveYAbsolute, false}, {"Rotate", MouseRotate, false},
        {"Hover Enter", MouseHoverEnter, true}, {"Hover Leave", MouseHoverLeave, true},
    };
    // The entries must sit in exactly this order, because the loop compares each index with its
    // table row.
    ASSERT_EQ(combo("comboEvent")->count(), 10);
    for (size_t i = 0; i < std::size(events); ++i) {
        SCOPED_TRACE(events[i].entry);
        EXPECT_EQ(combo("comboEvent")->itemText(static_cast<int>(i)), events[i].entry);
        pickEntry(combo("comboEvent"), events[i].entry);
        EXPECT_EQ(record().mouseAction, events[i].code);
        // Press, Release, Double Click and both hover events enable the step; the move and rotate
        // events do not.
        EXPECT_EQ(edit("editIncValue")->isEnabled(), events[i].step);
    }

    const struct
    {
        const char* entry;
        EMouseButton code;
    } buttons[] = {{"Right Button", MouseButtonRight}, {"Center Button", MouseButtonMiddle},
                   {"Left Button", MouseButtonLeft}};
    // Starts on Right rather than the default Left, so each pick moves off the entry already shown
    // and the run ends back on Left; Center Button stores MouseButtonMiddle.
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.entry);
        pickEntry(combo("comboButton"), b.entry);
        EXPECT_EQ(record().mouseButton, b.code);
    }
    // The events never touched the other fields.
    EXPECT_EQ(record().mouseSetMode, 1);
    // These 1 and 1.0 values are what a new action's record holds, since only event and button
    // entries were picked.
    EXPECT_EQ(record().mouseIncMode, 1);
    EXPECT_EQ(record().incValue, 1.0);
}

TEST_F(WidgetActionMouseTest, TypedNumbersAreStoredPerKeystroke)
{
    // Switches to Increment/Decrement first so the bounds are enabled for typing; the step is
    // already on under Press.
    pickEntry(combo("comboSetMode"), "Increment/Decrement");
    // Typing goes through a shown window, so the test stops if showing fails.
    ASSERT_TRUE(mWindow.show());
    std::vector<double> steps;
    // Logs the stored step at every change signal, which comes once per keystroke.
    QObject::connect(mPage, &WidgetActionMouse::signalChanged, [&] { steps.push_back(record().incValue); });

    typeOver(edit("editIncValue"), "-2.5");
    // Keystrokes of "-2.5" store these values in turn: "-" gives 0, "-2" gives -2, "-2." still
    // gives -2, then -2.5. The edit keeps the raw text meanwhile.
    EXPECT_EQ(steps, (std::vector<double>{0, -2, -2, -2.5}));
    EXPECT_EQ(edit("editIncValue")->text(), "-2.5");

    // "1e3" parses to 1000; text that is no number, such as "abc", is stored as 0.
    typeOver(edit("editMin"), "1e3");
    typeOver(edit("editMax"), "abc");
    EXPECT_EQ(record().loopMin, 1000.0);
    EXPECT_EQ(record().loopMax, 0.0);
    // Typing into the bounds leaves the step as it was.
    EXPECT_EQ(record().incValue, -2.5);
    // Refreshed while another field had the focus: the normalised text.
    EXPECT_EQ(edit("editMin")->text(), "1000");
}

TEST_F(WidgetActionMouseTest, SwitchStoresItsStateAndARefillSendsNoToggle)
{
    auto* sw = child<QwtSwitch>("switchInvisible");
    // Gives the switch a size so the click, which QTest places at the widget's centre, lands on
    // it.
    sw->resize(40, 30);
    QSignalSpy changed(mPage, &WidgetActionMouse::signalChanged);
    // A new action's switch is checked, so one click clears activeInvisible and sends one change.
    QTest::mouseClick(sw, Qt::LeftButton);
    EXPECT_FALSE(record().activeInvisible);
    EXPECT_EQ(changed.count(), 1);

    QSignalSpy toggled(sw, &QwtSwitch::toggled);
    SmartPtr<Action> other(new Action);
    // Binding another action refills the switch from that action's record, which is still checked;
    // going back shows the cleared state again.
    mPage->setAction(other);
    EXPECT_TRUE(sw->isChecked());
    mPage->setAction(mAction);
    EXPECT_FALSE(sw->isChecked());
    // Refills set the switch without a toggled signal, so neither action is written and the change
    // count stays at 1.
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(record().activeInvisible);
    EXPECT_TRUE(other->actionParameterMouse().activeInvisible);
}

TEST_F(WidgetActionMouseTest, WithoutAnActionThePageIsDisabledAndWritesNothing)
{
    // Holds the action the page was bound to, so its record can be compared with a fresh one at
    // the end.
    SmartPtr<Action> kept = mAction;
    // An empty pointer unbinds the page and disables it.
    mPage->setAction(SmartPtr<Action>());
    EXPECT_FALSE(mPage->isEnabled());
    // Called with no action bound; the test only needs it to return.
    mPage->updateEnabled();

    // Force-enables the page so the widgets take the input below; with no action bound, none of it
    // may store anything or signal.
    mPage->setEnabled(true);
    QSignalSpy changed(mPage, &WidgetActionMouse::signalChanged);
    for (const char* name : {"comboButton", "comboEvent", "comboSetMode", "comboIncMode"})
        pickEntry(combo(name), combo(name)->itemText(0));
    for (const char* name : {"editIncValue", "editMin", "editMax"})
        edit(name)->setText("7");
    child<QwtSwitch>("switchInvisible")->resize(40, 30);
    QTest::mouseClick(child<QwtSwitch>("switchInvisible"), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 0);

    const ActionParameterMouse p = kept->actionParameterMouse();
    // A default-built record gives the values the unbound page must have left untouched.
    const ActionParameterMouse fresh;
    EXPECT_EQ(p.mouseButton, fresh.mouseButton);
    EXPECT_EQ(p.mouseAction, fresh.mouseAction);
    EXPECT_EQ(p.mouseSetMode, fresh.mouseSetMode);
    EXPECT_EQ(p.mouseIncMode, fresh.mouseIncMode);
    EXPECT_EQ(p.incValue, fresh.incValue);
    EXPECT_EQ(p.loopMin, fresh.loopMin);
    EXPECT_EQ(p.loopMax, fresh.loopMax);
    EXPECT_EQ(p.activeInvisible, fresh.activeInvisible);
}
