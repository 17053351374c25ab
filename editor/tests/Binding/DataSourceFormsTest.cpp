// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "Binding/DialogGetVariable.h"

#include "Binding/DataSourceDialogFixture.h"
#include "support/AnswerModal.h"

#include "Kit/QwtComboBox.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtLineEdit.h"
#include "Kit/QwtSyntaxHighlighter.h"
#include "Kit/QwtTextEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Quarn2D;
using namespace QuarnEditorTest;

namespace {

// A plug-in-like type whose descriptions are numbered apart from their
// positions, with one description of a type no form knows.
class SparseSource : public DataSource
{
public:
    // Host and Odd come first and second among the source settings but carry ids 7 and 8. Gain is
    // a per-variable setting with id 3, and its form row follows the fixed Name, Default Value and
    // Output rows. A form keyed by position would therefore read and write the wrong entries.
    SparseSource()
    {
        mInfo.name = "Sparse";
        mInfo.userName = "Sparse";
        mInfo.id = 900;
        DsProperty host;
        host.setId(7);
        host.setName("Host");
        host.setType(DsTextLine);
        host.setDefault({"here", 0});
        addProperty(host);
        DsProperty odd;
        odd.setId(8);
        odd.setName("Odd");
        odd.setType(static_cast<EDataPropertyType>(9));
        addProperty(odd);
        DsProperty gain;
        gain.setId(3);
        gain.setName("Gain");
        gain.setType(DsNumber);
        // The spin box for Gain starts at the default number 4, which the test below sees as 4.0.
        gain.setRange(0, 100);
        gain.setPrecision(2);
        gain.setDefault({"4.000000", 4});
        addParameterProperty(gain);
    }
};

class DataSourceFormsTest : public DataSourceDialogFixture
{
protected:
    // Column 0 of each form row holds the label and column 1 the editor. An editor of the wrong
    // type casts to null and is reported together with its row.
    template <typename Editor>
    Editor* editor(const QString& box, int row)
    {
        auto* widget = qobject_cast<Editor*>(cell(box, row, 1));
        EXPECT_NE(widget, nullptr) << "no editor in row " << row;
        return widget;
    }

    // Row 2 of the variable form is the Output row, as the calculator's labels show.
    QPushButton* outputButton() { return editor<QPushButton>("Variable Options", 2); }
};

TEST_F(DataSourceFormsTest, UdpSourceFormWritesChoicesAndTexts)
{
    // Type 4 is the UDP Socket Data source offered by the type picker.
    SmartPtr<DataSource> udp = addSource(4, "Udp", {});
    dialog.update(&view);
    selectSource(0);

    EXPECT_EQ(label("Data Sources Options", 0), "Port");
    EXPECT_EQ(label("Data Sources Options", 1), "Size");
    EXPECT_EQ(label("Data Sources Options", 2), "Endian");
    auto* endian = editor<QwtComboBox>("Data Sources Options", 2);
    ASSERT_NE(endian, nullptr);
    ASSERT_EQ(endian->count(), 2);
    EXPECT_EQ(endian->itemText(1), "Big Endian");
    // An entry's stored value is its item data, here 1 for Big Endian.
    EXPECT_EQ(endian->itemData(1).toInt(), 1);
    EXPECT_TRUE(endian->itemIcon(0).isNull());
    EXPECT_EQ(endian->currentIndex(), 0);
    // Filling the form wrote nothing back.
    EXPECT_FALSE(view.edited());

    endian->setCurrentIndex(1);
    // QComboBox sends activated only for user choices, and setCurrentIndex does not emit it. The
    // test therefore emits it by hand to reach the dialog's handler.
    emit endian->activated(1);
    // The choice is written as the entry's data in six-decimal text, so data 1 becomes "1.000000"
    // with number 1.
    EXPECT_EQ(udp->dsProperty(2).text, "1.000000");
    EXPECT_EQ(udp->dsProperty(2).number, 1);
    EXPECT_TRUE(view.edited());

    auto* port = editor<QwtLineEdit>("Data Sources Options", 0);
    ASSERT_NE(port, nullptr);
    // Each case types a string into the port field and expects the text to be kept as typed,
    // together with the parsed number. "-1.5e2px" gives -150, and "1e" stops before the bare
    // exponent and gives 1. Hex, "inf", "nan" and the overflowing "1e999" all give 0.
    struct Case
    {
        const char* typed;
        double number;
    };
    // Only a leading decimal number counts.
    const Case cases[] = {{"12abc", 12},    {"abc", 0},   {"2.5", 2.5},        {"", 0},
                          {"-1.5e2px", -150}, {".5", 0.5}, {"1e", 1},          {"0x1f", 0},
                          {"inf", 0},       {"nan", 0},   {"1e999", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clearing first makes each case start from an empty field.
        port->clear();
        QTest::keyClicks(port, c.typed);
        EXPECT_EQ(udp->dsProperty(0).text, c.typed);
        EXPECT_EQ(udp->dsProperty(0).number, c.number);
    }
}

TEST_F(DataSourceFormsTest, CalculatorVariableFormHighlightsTheViewsBareNames)
{
    // Type 6 is the Calculator. The AutoData source beside it supplies further names for the
    // highlighter.
    SmartPtr<DataSource> calculator = addSource(6, "Calc", {"y"});
    addSource(1, "AutoData", {"speed", "y"});
    dialog.update(&view);
    selectSource(0);

    EXPECT_EQ(label("Variable Options", 0), "Name");
    EXPECT_EQ(label("Variable Options", 1), "Default Value");
    EXPECT_EQ(label("Variable Options", 2), "Output");
    EXPECT_EQ(label("Variable Options", 3), "Y =");
    // Row 3 holds the formula, and no row follows it.
    EXPECT_EQ(cell("Variable Options", 4, 0), nullptr);
    auto* formula = editor<QwtTextEdit>("Variable Options", 3);
    ASSERT_NE(formula, nullptr);
    auto* highlighter = dialog.findChild<QwtSyntaxHighlighter*>();
    ASSERT_NE(highlighter, nullptr);
    // The highlighter works on the formula editor's own document.
    EXPECT_EQ(highlighter->document(), formula->document());

    // The formula is stored straight into the model. Selecting the variable then loads the form
    // from it without marking the view edited.
    calculator->variables()[0].setDsProperty(0, {"speed*2", 0});
    selectVariable("y");
    EXPECT_EQ(formula->toPlainText(), "speed*2");
    // The set holds the bare variable names of the view's sources. The y from Calc merges with the
    // speed and y from AutoData, leaving a set of two.
    EXPECT_EQ(highlighter->variables(), (std::unordered_set<std::string>{"y", "speed"}));
    EXPECT_FALSE(view.edited());

    formula->setPlainText("3.5+speed");
    EXPECT_EQ(calculator->variables()[0].dsProperty(0).text, "3.5+speed");
    // Only the leading number of the formula counts, so "3.5+speed" stores 3.5.
    EXPECT_EQ(calculator->variables()[0].dsProperty(0).number, 3.5);
    EXPECT_TRUE(view.edited());
}

TEST_F(DataSourceFormsTest, AutoDataVariableFormShowsAndWritesEachEditor)
{
    SmartPtr<DataSource> autoData = addSource(1, "AutoData", {"x"});
    dialog.update(&view);
    selectSource(0);
    selectVariable("x");

    // Rows 3 to 5 of this variable form hold a choice, a spin box and a text field.
    auto* type = editor<QwtComboBox>("Variable Options", 3);
    ASSERT_NE(type, nullptr);
    for (int i = 0; i < type->count(); ++i)
        EXPECT_EQ(!type->itemIcon(i).isNull(), type->itemText(i) == "SAW 1") << i;
    auto* frequency = editor<QwtDoubleSpinBox>("Variable Options", 4);
    ASSERT_NE(frequency, nullptr);
    EXPECT_EQ(frequency->decimals(), 3);
    EXPECT_DOUBLE_EQ(frequency->minimum(), 0.001);
    EXPECT_DOUBLE_EQ(frequency->maximum(), 100.0);
    EXPECT_DOUBLE_EQ(frequency->value(), 1.0);
    auto* min = editor<QwtLineEdit>("Variable Options", 5);
    ASSERT_NE(min, nullptr);
    EXPECT_EQ(min->text(), "-1.000000");
    EXPECT_FALSE(view.edited());

    const int saw = type->findText("SAW 1");
    type->setCurrentIndex(saw);
    emit type->activated(saw);
    frequency->setValue(2.5);
    // "-3x" keeps its text as typed and stores the number -3.
    min->setText("-3x");
    DsVariable& x = autoData->variables()[0];
    // A choice is stored as the entry's item data, not as its position in the list.
    EXPECT_EQ(x.dsProperty(0).text,
              DataSource::numberText(type->itemData(saw).toInt()));
    EXPECT_EQ(x.dsProperty(1).text, "2.500000");
    EXPECT_EQ(x.dsProperty(1).number, 2.5);
    EXPECT_EQ(x.dsProperty(2).text, "-3x");
    EXPECT_EQ(x.dsProperty(2).number, -3);
    EXPECT_TRUE(view.edited());

    // A stored choice no entry has leaves the choice empty.
    x.setDsProperty(0, {"77", 77});
    // Clearing the selection and selecting again makes the dialog reload the form from the changed
    // model.
    variableList()->clearSelection();
    selectVariable("x");
    EXPECT_EQ(type->currentIndex(), -1);
}

TEST_F(DataSourceFormsTest, SettingsAreReadAndWrittenUnderTheDescriptionsId)
{
    SmartPtr<DataSource> sparse(new SparseSource);
    sparse->info()->userName = "S";
    DsVariable v;
    v.setName("v");
    sparse->addVariable(v);
    view.dataSources().append(sparse);
    dialog.update(&view);
    selectSource(0);
    selectVariable("v");

    auto* host = editor<QwtLineEdit>("Data Sources Options", 0);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->text(), "here");
    EXPECT_EQ(label("Data Sources Options", 1), "Odd");
    // The setting of unknown type keeps its label but gets no editor.
    EXPECT_EQ(cell("Data Sources Options", 1, 1), nullptr);
    auto* gain = editor<QwtDoubleSpinBox>("Variable Options", 3);
    ASSERT_NE(gain, nullptr);
    EXPECT_DOUBLE_EQ(gain->value(), 4.0);

    host->setText("there");
    gain->setValue(9.5);
    // Both writes land under ids 7 and 3, the ids of the Host and Gain descriptions.
    EXPECT_EQ(sparse->dsProperty(7).text, "there");
    EXPECT_EQ(sparse->variables()[0].dsProperty(3).number, 9.5);
    // Nothing landed under the positions.
    EXPECT_EQ(sparse->dsProperty(0).text, "0");
    // count(0) shows that no entry with id 0 was even created for the variable.
    EXPECT_EQ(sparse->variables()[0].dsProperties().count(0), 0u);
}

TEST_F(DataSourceFormsTest, NameAndDefaultFieldsChangeTheVariableAlone)
{
    SmartPtr<DataSource> source = addSource(5, "InternalData", {"x"});
    SmartPtr<Object> bound = addBound("InternalData.x");
    dialog.update(&view);
    selectSource(0);
    selectVariable("x");

    // Rows 0 and 1 of the variable form are Name and Default Value.
    auto* name = editor<QLineEdit>("Variable Options", 0);
    auto* defaultValue = editor<QLineEdit>("Variable Options", 1);
    ASSERT_TRUE(name && defaultValue);
    EXPECT_EQ(name->text(), "x");
    name->setText("speed");
    defaultValue->setText("2.5kg");

    EXPECT_EQ(names(source), QStringList({"speed"}));
    EXPECT_EQ(variableList()->item(0)->text(), "speed");
    EXPECT_EQ(selectedVariable(), "speed");
    // Unlike Rename in View, the name field leaves the bound object's reference on the old name.
    EXPECT_EQ(reference(bound), "InternalData.x");
    EXPECT_EQ(source->variables()[0].dsDefault().text, "2.5kg");
    // "2.5kg" keeps its text and stores the leading number 2.5.
    EXPECT_EQ(source->variables()[0].dsDefault().number, 2.5);
    EXPECT_TRUE(view.edited());
}

TEST_F(DataSourceFormsTest, OutputPickerSetsClearsOrKeepsTheOutput)
{
    SmartPtr<DataSource> source = addSource(5, "InternalData", {"x", "y"});
    dialog.update(&view);
    selectSource(0);
    selectVariable("x");
    const DsVariable& x = source->variables()[0];

    // The cases run in order on the same variable x. The first sets the output to y. The second
    // checks that the picker opens on y and that cancelling keeps it. The third clears the output.
    struct Case
    {
        const char* name;
        std::function<void(DialogGetVariable&)> answer;
        const char* output;
        bool edited;
    };
    // Finds a row of the picker's tree. A negative child index gives the source row itself.
    auto row = [](DialogGetVariable& d, int top, int child) {
        QTreeWidgetItem* item = d.findChild<QTreeWidget*>()->topLevelItem(top);
        return child < 0 ? item : item->child(child);
    };
    const Case cases[] = {
        {"a variable",
         [&](DialogGetVariable& d) {
             QTreeWidget* tree = d.findChild<QTreeWidget*>();
             emit tree->itemDoubleClicked(row(d, 0, 1), 0);
         },
         "InternalData.y", true},
        {"cancel keeps it",
         [&](DialogGetVariable& d) {
             // Opens on the current output.
             EXPECT_TRUE(row(d, 0, 1)->isSelected());
             d.slotCancel();
         },
         "InternalData.y", false},
        {"a source row clears it",
         [&](DialogGetVariable& d) {
             emit d.findChild<QTreeWidget*>()->itemDoubleClicked(row(d, 0, -1), 0);
         },
         "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts unedited, so the edited flag shows whether that case alone wrote
        // anything.
        view.setEdited(false);
        // The answer drives the picker that the button's click opens.
        answerModal<DialogGetVariable>(c.answer);
        outputButton()->click();
        EXPECT_EQ(x.output(), c.output);
        // The button's text shows the current output, and it is empty once the output is cleared.
        EXPECT_EQ(outputButton()->text(), c.output);
        EXPECT_EQ(view.edited(), c.edited);
    }
}

} // namespace
