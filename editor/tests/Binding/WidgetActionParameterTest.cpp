// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The mapping panel of an action: variable, ranges and clamp.
#include "Binding/DialogGetVariable.h"
#include "Binding/WidgetActionParameter.h"
#include "Kit/QwtLineEdit.h"
#include "Kit/QwtSwitch.h"
#include "View/View.h"
#include "support/AnswerModal.h"
#include "support/PageInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Quarn2D;
using QuarnEditorTest::answerModal;
using QuarnEditorTest::PageWindow;
using QuarnEditorTest::typeOver;

namespace {

// Checks the mapping panel that edits an action's variable, its input and output ranges and its
// clamp switch. The fixture binds an input-form panel to a fresh action and to a view holding one
// data source named A with variables x and y, so the variable picker has rows to show. Tests type
// into the range edits, click the clamp switch and answer the picker dialog through a callback
// that runs once it opens. Each then reads the action's parameter record. Panels built without an
// action, or unbound from one, are checked to stay disabled and leave the record at its defaults.
class WidgetActionParameterTest : public testing::Test
{
protected:
    WidgetActionParameterTest()
    {
        // Passing false builds the input form; the form test shows that true gives the output
        // form, with the variable row moved down.
        mPanel = mWindow.add(new WidgetActionParameter(nullptr, false));
        mPanel->setAction(mAction);

        // One source named A with variables x and y; the picker lists them under A, and a choice
        // is stored as "A.y".
        SmartPtr<DataSource> source(new DataSource);
        source->info()->userName = "A";
        for (const char* name : {"x", "y"}) {
            DsVariable variable;
            variable.setName(name);
            source->variables().push_back(variable);
        }
        mView.dataSources().append(source);
        // Without a view the picker has nothing to list; the view test sets it back to null to
        // check that case.
        mPanel->setView(&mView);
    }

    template <typename T>
    T* child(const char* name)
    {
        T* found = mPanel->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QwtLineEdit* edit(const char* name) { return child<QwtLineEdit>(name); }
    QPushButton* variableButton() { return child<QPushButton>("buttonVariable"); }
    // A copy of the action's parameter record, read fresh on each call.
    ActionParameter record() const { return mAction->actionParameter(); }

    // Clicks the variable button and lets step answer the picker.
    void pickVariable(const std::function<void(DialogGetVariable&)>& step)
    {
        // Arms the answer before the click that opens the picker; each step here ends by choosing
        // or cancelling.
        answerModal<DialogGetVariable>(step);
        QTest::mouseClick(variableButton(), Qt::LeftButton);
    }

    // The picker's first tree widget, which holds the source and variable rows.
    static QTreeWidget* tree(DialogGetVariable& dialog) { return dialog.findChild<QTreeWidget*>(); }

    // Declared first, so it is destroyed last, after the window and the action.
    View mView;
    PageWindow mWindow;
    SmartPtr<Action> mAction{new Action};
    WidgetActionParameter* mPanel = nullptr;
};

} // namespace

TEST_F(WidgetActionParameterTest, NewActionShowsNoneTheUnitRangesAndNoClamp)
{
    EXPECT_TRUE(mPanel->isEnabled());
    EXPECT_EQ(variableButton()->text(), "None");
    EXPECT_EQ(variableButton()->toolTip(), "Select Parameter");
    EXPECT_EQ(edit("editInput1")->text(), "0");
    EXPECT_EQ(edit("editInput2")->text(), "1");
    EXPECT_EQ(edit("editOutput1")->text(), "0");
    EXPECT_EQ(edit("editOutput2")->text(), "1");
    EXPECT_FALSE(child<QwtSwitch>("switchLimit")->isChecked());

    // Only input1, input2, output1, the variable and the clamp are set here.
    ActionParameter p;
    p.input1 = 0.5;
    p.input2 = 1000000;
    p.output1 = -2.25e-7;
    p.variable = "A.y";
    p.limit = true;
    mAction->setActionParameter(p);
    QSignalSpy changed(mPanel, &WidgetActionParameter::signalChanged);
    // A refill writes the widgets from the record without sending a change.
    mPanel->updateDialog();
    EXPECT_EQ(variableButton()->text(), "A.y");
    EXPECT_EQ(edit("editInput1")->text(), "0.5");
    // Large and small numbers switch to exponent form: 1000000 shows as "1e+06" and -2.25e-7 as
    // "-2.25e-07", while 0.5 stays "0.5".
    EXPECT_EQ(edit("editInput2")->text(), "1e+06");
    EXPECT_EQ(edit("editOutput1")->text(), "-2.25e-07");
    EXPECT_TRUE(child<QwtSwitch>("switchLimit")->isChecked());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(WidgetActionParameterTest, FormsPlaceTheVariableRowByTheirDirection)
{
    // For each form, its title and the grid row of the variable button: row 0 in the input form,
    // row 4 in the output form.
    const struct
    {
        bool output;
        const char* title;
        int variableRow;
    } forms[] = {{false, "Parameter Input", 0}, {true, "Parameter Output", 4}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.title);
        // Built without an action, so only the layout is examined.
        WidgetActionParameter panel(nullptr, f.output);
        EXPECT_EQ(panel.title(), f.title);
        auto* grid = panel.findChild<QGridLayout*>();
        int row = -1, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(panel.findChild<QPushButton*>("buttonVariable")), &row, &column,
                              &rowSpan, &columnSpan);
        EXPECT_EQ(row, f.variableRow);
        // The variable button spans both grid columns.
        EXPECT_EQ(columnSpan, 2);
        grid->getItemPosition(grid->indexOf(panel.findChild<QwtLineEdit*>("editInput1")), &row, &column,
                              &rowSpan, &columnSpan);
        // The first range edit sits on row 1 in both forms, so only the variable row moves.
        EXPECT_EQ(row, 1);
        // The limit row stays third; the output form's variable comes after it.
        QLayoutItem* limit = grid->itemAtPosition(3, 0);
        ASSERT_NE(limit, nullptr);
        EXPECT_NE(limit->layout(), nullptr);
    }
}

TEST_F(WidgetActionParameterTest, TypedRangeIsStoredPerKeystrokeAndKeepsItsText)
{
    // Typing goes through a shown window.
    ASSERT_TRUE(mWindow.show());
    std::vector<double> stored;
    // Logs input1 at each change signal, which comes once per keystroke.
    QObject::connect(mPanel, &WidgetActionParameter::signalChanged,
                     [&] { stored.push_back(record().input1); });

    typeOver(edit("editInput1"), "2.5");
    // Typing "2.5" stores these values in turn: "2" gives 2, "2." still gives 2, then 2.5.
    EXPECT_EQ(stored, (std::vector<double>{2, 2, 2.5}));
    EXPECT_EQ(edit("editInput1")->text(), "2.5");

    stored.clear();
    typeOver(edit("editInput1"), "-1e");
    // Typing "-1e" stores these values in turn: "-" alone gives 0, "-1" gives -1, and "-1e" cannot
    // be read as a number, so 0 again. The edit still shows "-1e".
    EXPECT_EQ(stored, (std::vector<double>{0, -1, 0}));
    EXPECT_EQ(edit("editInput1")->text(), "-1e");

    typeOver(edit("editOutput2"), "7");
    // Clearing the edit stores 0.
    typeOver(edit("editInput1"), "");
    EXPECT_EQ(record().input1, 0.0);
    // Each edit writes only its own field: input2 keeps 1, output1 keeps 0, and the variable stays
    // "None".
    EXPECT_EQ(record().input2, 1.0);
    EXPECT_EQ(record().output1, 0.0);
    EXPECT_EQ(record().output2, 7.0);
    EXPECT_EQ(record().variable, "None");
    // No refill: the edit that lost the focus still shows what was typed.
    EXPECT_EQ(edit("editOutput2")->text(), "7");
}

TEST_F(WidgetActionParameterTest, SwitchStoresTheClampAndAnotherActionOnlyMovesIt)
{
    auto* limit = child<QwtSwitch>("switchLimit");
    // Sized so the click at its centre lands on it.
    limit->resize(40, 30);
    QSignalSpy changed(mPanel, &WidgetActionParameter::signalChanged);
    // The clamp starts off, so one click stores true and sends one change.
    QTest::mouseClick(limit, Qt::LeftButton);
    EXPECT_TRUE(record().limit);
    EXPECT_EQ(changed.count(), 1);

    SmartPtr<Action> other(new Action);
    mPanel->setAction(other);
    EXPECT_FALSE(limit->isChecked());
    mPanel->setAction(mAction);
    EXPECT_TRUE(limit->isChecked());
    // Both rebinds only refilled the switch: no change was sent, and the other action still has
    // the clamp off.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(other->actionParameter().limit);
}

TEST_F(WidgetActionParameterTest, PickerChoiceReplacesTheVariableAndACancelKeepsIt)
{
    QSignalSpy changed(mPanel, &WidgetActionParameter::signalChanged);
    pickVariable([](DialogGetVariable& d) {
        // Top-level row 0 is source A and its child 1 is variable y, so a double-click there
        // chooses "A.y".
        QTreeWidgetItem* a = tree(d)->topLevelItem(0);
        ASSERT_NE(a, nullptr);
        emit tree(d)->itemDoubleClicked(a->child(1), 0);
    });
    EXPECT_EQ(record().variable, "A.y");
    EXPECT_EQ(variableButton()->text(), "A.y");
    // The choice sends one change.
    EXPECT_EQ(changed.count(), 1);

    // The second picker opens with the stored variable selected.
    pickVariable([](DialogGetVariable& d) {
        // Opened on the current variable.
        ASSERT_EQ(tree(d)->selectedItems().size(), 1);
        EXPECT_EQ(tree(d)->selectedItems().first()->text(0), "y");
        d.slotCancel();
    });
    EXPECT_EQ(record().variable, "A.y");
    EXPECT_EQ(variableButton()->text(), "A.y");
    // The cancel keeps the variable yet still sends a change, so the count reaches 2.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(WidgetActionParameterTest, WithoutAViewThePickerShowsNoRows)
{
    pickVariable([](DialogGetVariable& d) {
        // With the fixture's view the picker lists one top-level row, source A.
        EXPECT_EQ(tree(d)->topLevelItemCount(), 1);
        d.slotCancel();
    });
    mPanel->setView(nullptr);
    // Starts at -1 so a step that never ran cannot pass as zero rows.
    int rows = -1;
    pickVariable([&rows](DialogGetVariable& d) {
        rows = tree(d)->topLevelItemCount();
        d.slotCancel();
    });
    EXPECT_EQ(rows, 0);
    // The cancelled picks left the variable at a new action's "None".
    EXPECT_EQ(record().variable, "None");
}

TEST_F(WidgetActionParameterTest, WithoutAnActionThePanelIsDisabledAndWritesNothing)
{
    WidgetActionParameter output(nullptr, true);
    // An output panel that was never given an action starts disabled.
    EXPECT_FALSE(output.isEnabled());

    mPanel->setAction(SmartPtr<Action>());
    EXPECT_FALSE(mPanel->isEnabled());
    // Force-enabled so the widgets take input; with no action bound, nothing may be stored or
    // signalled.
    mPanel->setEnabled(true);
    QSignalSpy changed(mPanel, &WidgetActionParameter::signalChanged);
    for (const char* name : {"editInput1", "editInput2", "editOutput1", "editOutput2"})
        edit(name)->setText("5");
    child<QwtSwitch>("switchLimit")->resize(40, 30);
    QTest::mouseClick(child<QwtSwitch>("switchLimit"), Qt::LeftButton);
    // A picker opened now would be found and closed here.
    bool opened = false;
    // A zero-delay timer closes any modal dialog active when it fires, so the test cannot stay
    // blocked on a picker and can tell whether one opened.
    QTimer::singleShot(0, [&opened] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            modal->reject();
        }
    });
    QTest::mouseClick(variableButton(), Qt::LeftButton);
    // Runs the timer here if it has not fired already.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(changed.count(), 0);

    // The record still holds a new action's values: both ranges 0 to 1 and no clamp.
    const ActionParameter p = record();
    EXPECT_EQ(p.input1, 0.0);
    EXPECT_EQ(p.input2, 1.0);
    EXPECT_EQ(p.output1, 0.0);
    EXPECT_EQ(p.output2, 1.0);
    EXPECT_FALSE(p.limit);
}
