// SPDX-License-Identifier: GPL-3.0-or-later
// The data-source dialog's two setting forms, built from the source type's
// descriptions. Values are read and written under each description's id.
#include "DialogDataSource.h"

#include "DialogGetVariable.h"

#include "Kit/ImageHandler.h"
#include "Kit/QwtComboBox.h"
#include "Kit/QwtDoubleSpinBox.h"
#include "Kit/QwtLineEdit.h"
#include "Kit/QwtSyntaxHighlighter.h"
#include "Kit/QwtTextEdit.h"
#include "View/View.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <unordered_set>

namespace Quarn2D {

namespace {

// The leading decimal number of a setting text, 0 when it has none; the
// editor runs under the classic numeric locale, so the point is the separator.
double leadingNumber(const std::string& text)
{
    // strtod skips leading white space and stops at the first character that cannot continue a
    // number, so "12.5px" gives 12.5 and "abc" gives 0; because the end pointer is null, nothing
    // reports how much text was read.
    return std::strtod(text.c_str(), nullptr);
}

// Keeps the text as UTF-8 together with its leading number, so readers of either part see the same
// setting; for example "3.5 s" stores the text "3.5 s" and the number 3.5.
DsValue textValue(const QString& text)
{
    const std::string utf8 = text.toStdString();
    return DsValue{utf8, leadingNumber(utf8)};
}

// Pairs the number with the text DataSource::numberText makes from it, so a number written from a
// spin box or combo box can also be read back as text.
DsValue numberValue(double number)
{
    return DsValue{DataSource::numberText(number), number};
}

// A stored choice selects the entry of its number cut to an integer; a number
// that no int holds selects none.
void showChoice(QwtComboBox* combo, double number)
{
    // Casting a double that int cannot hold is undefined, so NaN, the infinities and anything at
    // or beyond one past either int limit are rejected first; for example 2147483647.9 still
    // passes and becomes 2147483647.
    if (!std::isfinite(number) || number <= std::numeric_limits<int>::min() - 1.0 ||
        number >= std::numeric_limits<int>::max() + 1.0) {
        // Index -1 leaves the combo box with no current entry, rather than showing whichever entry
        // it had before.
        combo->setCurrentIndex(-1);
        return;
    }
    // The cast truncates toward zero, so a stored 2.9 selects entry 2 and -1.7 selects entry -1.
    combo->setValue(static_cast<int>(number));
}

// The static_casts rely on the editor having been made by makeEditor for this same description,
// since the description's type decides the editor class; text editors show value.text, while spin
// and combo boxes show value.number.
void showValue(QWidget* editor, const DsProperty& description, const DsValue& value)
{
    switch (description.type()) {
    case DsTextLine:
        static_cast<QwtLineEdit*>(editor)->setText(QString::fromStdString(value.text));
        break;
    case DsTextMultiLine:
        static_cast<QwtTextEdit*>(editor)->setPlainText(QString::fromStdString(value.text));
        break;
    case DsNumber:
        static_cast<QwtDoubleSpinBox*>(editor)->setValue(value.number);
        break;
    case DsComboBox:
        showChoice(static_cast<QwtComboBox*>(editor), value.number);
        break;
    }
}

// The editor of one description, not yet connected; null for an unknown type.
// withIcons: choice entries that carry a picture show it.
QWidget* makeEditor(QWidget* parent, const DsProperty& description, bool withIcons)
{
    // Each editor carries description.id(), which its value-changed signal sends back, so the
    // slots write under that id without looking the description up again.
    switch (description.type()) {
    case DsTextLine: {
        auto* edit = new QwtLineEdit(parent);
        edit->setId(description.id());
        return edit;
    }
    case DsTextMultiLine: {
        auto* edit = new QwtTextEdit(parent);
        edit->setId(description.id());
        return edit;
    }
    case DsNumber: {
        auto* spin = new QwtDoubleSpinBox(parent);
        spin->setId(description.id());
        spin->setDecimals(static_cast<int>(description.precision()));
        // The spin box keeps its value inside this range, so a stored value outside [min, max] is
        // shown clamped.
        spin->setRange(description.min(), description.max());
        spin->setSingleStep(description.step());
        return spin;
    }
    case DsComboBox: {
        auto* combo = new QwtComboBox(parent);
        combo->setId(description.id());
        for (const DsProperty::ComboBoxEntry& entry : description.comboBoxEntries()) {
            QIcon icon;
            // Icons are looked up only when the caller asks for them and the entry has image data;
            // if no pixmap comes back, the entry stays without an icon.
            if (withIcons && entry.data) {
                // The unique_ptr owns the pixmap that getPixmap returns and frees it at the end of
                // this block, after QIcon has taken its own copy.
                const std::unique_ptr<QPixmap> pixmap(ImageHandler::getPixmap(entry.data));
                if (pixmap)
                    icon = QIcon(*pixmap);
            }
            combo->addItem(icon, QString::fromStdString(entry.name), entry.value);
        }
        return combo;
    }
    }
    // Reached only for a type the switch does not list; callers then keep the label but place no
    // editor beside it.
    return nullptr;
}

} // namespace

// Deleting a widget also takes it out of its parent and its grid. Clearing the list afterwards
// leaves no pointers to deleted widgets.
void DialogDataSource::clearForm(QList<QWidget*>& widgets)
{
    for (QWidget* widget : widgets)
        delete widget;
    widgets.clear();
}

void DialogDataSource::fillDsOptions()
{
    // The old form is cleared before the null check, so a dialog that has no source shows an empty
    // form instead of stale editors.
    clearForm(mDsWidgets);
    if (mCurrentSource.isNull())
        return;
    // Every slot returns while mUpdating is set, so no change signal raised while the form is
    // built writes a value back or marks the view edited. The early return above leaves the flag
    // untouched.
    mUpdating = true;
    const std::vector<DsProperty>& descriptions = mCurrentSource->info()->properties;
    for (size_t r = 0; r < descriptions.size(); ++r) {
        const DsProperty& description = descriptions[r];
        // A description's index is its grid row: the label goes in column 0 and the editor in
        // column 1.
        const int row = static_cast<int>(r);
        auto* label = new QLabel(QString::fromStdString(description.name()), mpDsOptionsBox);
        mpDsOptionsGrid->addWidget(label, row, 0);
        mDsWidgets.append(label);
        QWidget* editor = makeEditor(mpDsOptionsBox, description, false);
        // A description of unknown type keeps its label, but nothing is connected for it.
        if (!editor)
            continue;
        mpDsOptionsGrid->addWidget(editor, row, 1);
        mDsWidgets.append(editor);
        // The stored value is shown before the editor is connected, so filling it in reaches no
        // slot.
        showValue(editor, description, mCurrentSource->dsProperty(description.id()));
        // qobject_cast picks the signal overload that matches the editor's class; both kinds of
        // text editor feed slotDsText.
        if (auto* edit = qobject_cast<QwtLineEdit*>(editor))
            connect(edit, qOverload<int, const QString&>(&QwtLineEdit::signalValueChanged), this,
                    &DialogDataSource::slotDsText);
        else if (auto* text = qobject_cast<QwtTextEdit*>(editor))
            connect(text, qOverload<int, const QString&>(&QwtTextEdit::signalValueChanged), this,
                    &DialogDataSource::slotDsText);
        else if (auto* spin = qobject_cast<QwtDoubleSpinBox*>(editor))
            connect(spin, qOverload<int, double>(&QwtDoubleSpinBox::signalValueChanged), this,
                    &DialogDataSource::slotDsSpinBox);
        else if (auto* combo = qobject_cast<QwtComboBox*>(editor))
            connect(combo, qOverload<int, int>(&QwtComboBox::signalValueChanged), this,
                    &DialogDataSource::slotDsComboBox);
    }
    mUpdating = false;
}

void DialogDataSource::fillVariableOptions()
{
    // The highlighter leaves a document that is about to go.
    mpHighlighter->setDocument(nullptr);
    // mVariableEditors holds pointers into the widgets deleted here, so it must be emptied
    // together with them.
    clearForm(mVariableWidgets);
    mVariableEditors.clear();
    if (mCurrentSource.isNull())
        return;
    mUpdating = true;
    const std::vector<DsProperty>& descriptions = mCurrentSource->info()->parameterProperties;
    for (size_t i = 0; i < descriptions.size(); ++i) {
        const DsProperty& description = descriptions[i];
        // Parameter rows start at row 3 and leave the grid's first three rows free.
        const int row = static_cast<int>(i) + 3;
        auto* label =
            new QLabel(QString::fromStdString(description.name()), mpVariableOptionsBox);
        mpVariableOptionsGrid->addWidget(label, row, 0);
        mVariableWidgets.append(label);
        // In this form, choice entries that carry an image show it as an icon.
        QWidget* editor = makeEditor(mpVariableOptionsBox, description, true);
        if (!editor)
            continue;
        mpVariableOptionsGrid->addWidget(editor, row, 1);
        mVariableWidgets.append(editor);
        // The key is the description's index, not its id, so updateVariableOptions can pair
        // descriptions[i] with its editor; descriptions without an editor get no key.
        mVariableEditors[static_cast<unsigned>(i)] = editor;
        if (auto* edit = qobject_cast<QwtLineEdit*>(editor)) {
            connect(edit, qOverload<int, const QString&>(&QwtLineEdit::signalValueChanged), this,
                    &DialogDataSource::slotVariableText);
        } else if (auto* text = qobject_cast<QwtTextEdit*>(editor)) {
            // One highlighter: the last multi-line editor keeps it.
            mpHighlighter->setDocument(text->document());
            connect(text, qOverload<int, const QString&>(&QwtTextEdit::signalValueChanged), this,
                    &DialogDataSource::slotVariableText);
        } else if (auto* spin = qobject_cast<QwtDoubleSpinBox*>(editor)) {
            connect(spin, qOverload<int, double>(&QwtDoubleSpinBox::signalValueChanged), this,
                    &DialogDataSource::slotVariableSpinBox);
        } else if (auto* combo = qobject_cast<QwtComboBox*>(editor)) {
            connect(combo, qOverload<int, int>(&QwtComboBox::signalValueChanged), this,
                    &DialogDataSource::slotVariableComboBox);
        }
    }
    mUpdating = false;
}

// Returns when there is no current variable and leaves the form as it was; otherwise it fills the
// name, default, output and every parameter editor from that variable.
void DialogDataSource::updateVariableOptions()
{
    DsVariable* variable = currentVariable();
    if (!variable)
        return;
    // The setText calls below raise change signals; slotVariableName and the other slots see
    // mUpdating and ignore them.
    mUpdating = true;
    mpVariableName->setText(QString::fromStdString(variable->name()));
    // Only the text of the default is shown; its number is derived again from the text when the
    // default is edited.
    mpVariableDefault->setText(QString::fromStdString(variable->dsDefault().text));
    mpVariableOutput->setText(QString::fromStdString(variable->output()));
    const std::vector<DsProperty>& descriptions = mCurrentSource->info()->parameterProperties;
    for (size_t i = 0; i < descriptions.size(); ++i) {
        // Descriptions that got no editor have no key here and are skipped.
        const auto editor = mVariableEditors.find(static_cast<unsigned>(i));
        if (editor == mVariableEditors.end())
            continue;
        const DsProperty& description = descriptions[i];
        showValue(editor->second, description, variable->dsProperty(description.id()));
        // The highlighter's names are rebuilt once for each text description; for example, two
        // text descriptions rebuild them twice.
        if (description.type() == DsTextLine || description.type() == DsTextMultiLine)
            updateVariables();
    }
    mUpdating = false;
}

// Gathers the variable names of every data source in the view into one set, so a name used in two
// sources appears once; without a view, the highlighter keeps the names it had.
void DialogDataSource::updateVariables()
{
    if (!mpView)
        return;
    std::unordered_set<std::string> names;
    for (SmartPtr<DataSource>& source : mpView->dataSources()) {
        for (const DsVariable& variable : source->variables())
            names.insert(variable.name());
    }
    mpHighlighter->setVariables(names);
}

// Does nothing while the form is being filled, without a view or without a source. Otherwise it
// marks the view edited and stores the chosen int as a number, with its text taken from
// numberText.
void DialogDataSource::slotDsComboBox(int id, int value)
{
    if (mUpdating || !mpView || mCurrentSource.isNull())
        return;
    mpView->setEdited(true);
    mCurrentSource->setDsProperty(id, numberValue(value));
}

// The same guards apply; the spin box's double is stored unchanged as the number.
void DialogDataSource::slotDsSpinBox(int id, double value)
{
    if (mUpdating || !mpView || mCurrentSource.isNull())
        return;
    mpView->setEdited(true);
    mCurrentSource->setDsProperty(id, numberValue(value));
}

// Text settings store both the text and its leading number; for example "10 ms" stores the number
// 10.
void DialogDataSource::slotDsText(int id, const QString& text)
{
    if (mUpdating || !mpView || mCurrentSource.isNull())
        return;
    mpView->setEdited(true);
    mCurrentSource->setDsProperty(id, textValue(text));
}

// mpCurrentVariable only gates the slot; the write goes to whichever variable currentVariable()
// returns.
void DialogDataSource::slotVariableComboBox(int id, int value)
{
    if (mUpdating || !mpView || !mpCurrentVariable)
        return;
    if (DsVariable* variable = currentVariable())
        variable->setDsProperty(id, numberValue(value));
    mpView->setEdited(true);
}

void DialogDataSource::slotVariableSpinBox(int id, double value)
{
    if (mUpdating || !mpView || !mpCurrentVariable)
        return;
    if (DsVariable* variable = currentVariable())
        variable->setDsProperty(id, numberValue(value));
    mpView->setEdited(true);
}

void DialogDataSource::slotVariableText(int id, const QString& text)
{
    if (mUpdating || !mpView || !mpCurrentVariable)
        return;
    if (DsVariable* variable = currentVariable())
        variable->setDsProperty(id, textValue(text));
    mpView->setEdited(true);
}

// The default is stored as text with its leading number, like any other text setting.
void DialogDataSource::slotVariableDefaultValue(const QString& text)
{
    if (mUpdating || !mpView || !mpCurrentVariable)
        return;
    if (DsVariable* variable = currentVariable())
        variable->setDefault(textValue(text));
    mpView->setEdited(true);
}

void DialogDataSource::slotVariableName(const QString& text)
{
    if (mUpdating || !mpView || !mpCurrentVariable)
        return;
    if (DsVariable* variable = currentVariable()) {
        variable->setName(text.toStdString());
        // Keeps mpCurrentVariable's text equal to the new name.
        mpCurrentVariable->setText(text);
    }
    mpView->setEdited(true);
}

void DialogDataSource::slotVariableOutput()
{
    // Unlike the other variable slots, this one checks currentVariable() itself before it opens
    // the picker.
    if (mUpdating || !mpView || !currentVariable())
        return;
    const QString current = QString::fromStdString(currentVariable()->output());
    bool ok = false;
    // The picker opens with the current output preselected. Its reference has the form
    // "source.variable".
    const QString reference = DialogGetVariable::getVariable(this, mpView, current, &ok);
    // A cancel keeps the output; a source row (empty reference) clears it.
    DsVariable* variable = currentVariable();
    if (!ok || !variable)
        return;
    variable->setOutput(reference.toStdString());
    // Refreshes the form, including the output field, under mUpdating, so the refresh writes
    // nothing back.
    updateVariableOptions();
    mpView->setEdited(true);
}

} // namespace Quarn2D
