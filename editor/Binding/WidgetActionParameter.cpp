// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionParameter.h"

#include "DialogGetVariable.h"
#include "NumberText.h"

#include "Kit/QwtLineEdit.h"
#include "Kit/QwtSwitch.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace Quarn2D {

namespace {

QwtLineEdit* rangeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QwtLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

// The output flag changes only the title and the row of the variable picker.
WidgetActionParameter::WidgetActionParameter(QWidget* parent, bool output)
    : QGroupBox(output ? tr("Parameter Output") : tr("Parameter Input"), parent)
{
    mpVariable = new QPushButton(this);
    mpVariable->setObjectName("buttonVariable");
    mpVariable->setToolTip(tr("Select Parameter"));
    mpInput1 = rangeEdit(this, "editInput1");
    mpInput2 = rangeEdit(this, "editInput2");
    mpOutput1 = rangeEdit(this, "editOutput1");
    mpOutput2 = rangeEdit(this, "editOutput2");
    mpLimit = new QwtSwitch(this);
    mpLimit->setObjectName("switchLimit");

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    // The input form puts the variable on row 0, above the ranges; the output form puts it on row
    // 4, below the limit switch on row 3.
    const int variableRow = output ? 4 : 0;
    layout->addWidget(new QLabel(tr("Variable"), this), variableRow, 0);
    layout->addWidget(mpVariable, variableRow, 1, 1, 2);
    layout->addWidget(new QLabel(tr("In Range"), this), 1, 0);
    layout->addWidget(mpInput1, 1, 1);
    layout->addWidget(mpInput2, 1, 2);
    layout->addWidget(new QLabel(tr("Out Range"), this), 2, 0);
    layout->addWidget(mpOutput1, 2, 1);
    layout->addWidget(mpOutput2, 2, 2);
    auto* limit = new QHBoxLayout;
    limit->addWidget(mpLimit);
    limit->addWidget(new QLabel(tr("Limit value to out range"), this));
    layout->addLayout(limit, 3, 0, 1, 3);

    connect(mpVariable, &QPushButton::clicked, this, &WidgetActionParameter::slotVariable);
    const auto typed = qOverload<const QString&>(&QwtLineEdit::signalValueChanged);
    connect(mpInput1, typed, this, &WidgetActionParameter::slotInput1);
    connect(mpInput2, typed, this, &WidgetActionParameter::slotInput2);
    connect(mpOutput1, typed, this, &WidgetActionParameter::slotOutput1);
    connect(mpOutput2, typed, this, &WidgetActionParameter::slotOutput2);
    connect(mpLimit, &QwtSwitch::toggled, this, &WidgetActionParameter::slotLimit);
    // With no action yet, this only disables the panel.
    updateDialog();
}

void WidgetActionParameter::setAction(SmartPtr<Action> action)
{
    mAction = action;
    updateDialog();
}

void WidgetActionParameter::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    // Set while the fields are filled, so the slots ignore the changes this causes.
    mUpdating = true;
    const ActionParameter p = mAction->actionParameter();
    mpVariable->setText(QString::fromStdString(p.variable));
    mpInput1->setText(numberText(p.input1));
    mpInput2->setText(numberText(p.input2));
    mpOutput1->setText(numberText(p.output1));
    mpOutput2->setText(numberText(p.output2));
    mpLimit->setChecked(p.limit);
    mUpdating = false;
}

// Shared by the four range slots through a pointer to member. For example, slotOutput2 with text
// 2.5 sets p.output2 to 2.5 and keeps the other fields; text that is not a number stores 0.
void WidgetActionParameter::store(double ActionParameter::*field, const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameter p = mAction->actionParameter();
    // Not locale-aware on purpose: a point is the decimal mark everywhere.
    p.*field = text.toDouble();
    mAction->setActionParameter(p);
    emit signalChanged();
}

void WidgetActionParameter::slotInput1(const QString& text)
{
    // Each range slot only names its field; store does the guard, parse, write and report.
    store(&ActionParameter::input1, text);
}

void WidgetActionParameter::slotInput2(const QString& text)
{
    store(&ActionParameter::input2, text);
}

void WidgetActionParameter::slotOutput1(const QString& text)
{
    store(&ActionParameter::output1, text);
}

void WidgetActionParameter::slotOutput2(const QString& text)
{
    store(&ActionParameter::output2, text);
}

void WidgetActionParameter::slotLimit(bool on)
{
    if (mUpdating || mAction.isNull())
        return;
    // The same read-modify-write as store, for the one boolean field.
    ActionParameter p = mAction->actionParameter();
    p.limit = on;
    mAction->setActionParameter(p);
    emit signalChanged();
}

void WidgetActionParameter::slotVariable()
{
    if (mUpdating || mAction.isNull())
        return;
    // The picker runs its own event loop: keep the action it was opened for,
    // and notice when the panel itself went away meanwhile.
    const SmartPtr<Action> action = mAction;
    const QPointer<WidgetActionParameter> self(this);
    const QString current = QString::fromStdString(action->actionParameter().variable);
    const QString chosen = DialogGetVariable::getVariable(mpVariable, mpView, current);
    // The panel was destroyed during the picker's loop, so no member may be touched now.
    if (!self)
        return;
    // Read again after the picker: only the variable is this slot's to change.
    ActionParameter p = action->actionParameter();
    // An empty choice, as from a cancelled picker, keeps the stored name.
    if (!chosen.isEmpty())
        p.variable = chosen.toStdString();
    // Written to the action the picker was opened for, even if setAction replaced mAction
    // meanwhile. The refill then shows whatever mAction now holds.
    action->setActionParameter(p);
    updateDialog();
    // A cancelled pick reports too, so the view is marked edited either way.
    emit signalChanged();
}

} // namespace Quarn2D
