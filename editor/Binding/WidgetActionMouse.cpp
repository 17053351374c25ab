// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionMouse.h"

#include "NumberText.h"

#include "Kit/QwtComboBox.h"
#include "Kit/QwtLineEdit.h"
#include "Kit/QwtSwitch.h"

#include <QGridLayout>
#include <QLabel>

namespace Quarn2D {

namespace {

QwtComboBox* comboBox(QWidget* parent, const char* name)
{
    auto* combo = new QwtComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

QwtLineEdit* lineEdit(QWidget* parent, const char* name)
{
    auto* edit = new QwtLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Events that fire once; the move and rotate kinds take their value from
// the pointer instead of the step.
bool usesStep(EMouseAction event)
{
    switch (event) {
    case MousePress:
    case MouseRelease:
    case MouseDoubleClick:
    case MouseHoverEnter:
    case MouseHoverLeave:
        return true;
    default:
        return false;
    }
}

} // namespace

WidgetActionMouse::WidgetActionMouse(QWidget* parent) : QGroupBox(tr("Mouse Input"), parent)
{
    // Item data are the EMouseButton codes that slotButton casts back.
    mpButton = comboBox(this, "comboButton");
    mpButton->addItem(tr("Left Button"), MouseButtonLeft);
    mpButton->addItem(tr("Center Button"), MouseButtonMiddle);
    mpButton->addItem(tr("Right Button"), MouseButtonRight);
    // List order and codes differ: the codes are the run time's event kinds.
    mpEvent = comboBox(this, "comboEvent");
    mpEvent->addItem(tr("Press"), MousePress);
    mpEvent->addItem(tr("Release"), MouseRelease);
    mpEvent->addItem(tr("Double Click"), MouseDoubleClick);
    mpEvent->addItem(tr("Move X"), MouseMoveX);
    mpEvent->addItem(tr("Move Y"), MouseMoveY);
    mpEvent->addItem(tr("Move X Abs"), MouseMoveXAbsolute);
    mpEvent->addItem(tr("Move Y Abs"), MouseMoveYAbsolute);
    mpEvent->addItem(tr("Rotate"), MouseRotate);
    mpEvent->addItem(tr("Hover Enter"), MouseHoverEnter);
    mpEvent->addItem(tr("Hover Leave"), MouseHoverLeave);
    // Set mode 0 adds the step and 1 sets the value; updateEnabled reads these codes.
    mpSetMode = comboBox(this, "comboSetMode");
    mpSetMode->addItem(tr("Increment/Decrement"), 0);
    mpSetMode->addItem(tr("Set to"), 1);
    // Inc mode 0 leaves an added value unbounded; 1 and 2 use the min and max edits, which
    // updateEnabled enables only then.
    mpIncMode = comboBox(this, "comboIncMode");
    mpIncMode->addItem(tr("Unlimited"), 0);
    mpIncMode->addItem(tr("Limit"), 1);
    mpIncMode->addItem(tr("Loop"), 2);
    mpIncValue = lineEdit(this, "editIncValue");
    mpMin = lineEdit(this, "editMin");
    mpMax = lineEdit(this, "editMax");
    mpInvisible = new QwtSwitch(this);
    mpInvisible->setObjectName("switchInvisible");

    // Row 0 holds the button and event, row 1 the set mode and step, row 2 the inc mode with min
    // and max, and rows 3 and 4 the invisibility label and switch.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(mpButton, 0, 0);
    layout->addWidget(mpEvent, 0, 1, 1, 2);
    layout->addWidget(mpSetMode, 1, 0);
    layout->addWidget(mpIncValue, 1, 1);
    layout->addWidget(mpIncMode, 2, 0);
    layout->addWidget(mpMin, 2, 1);
    layout->addWidget(mpMax, 2, 2);
    layout->addWidget(new QLabel(tr("Active if object unvisible"), this), 3, 0, 1, 2);
    layout->addWidget(mpInvisible, 4, 0, 1, 2);

    // One member pointer picks the int overload for all four combos; the line edits use the string
    // overload below.
    const auto picked = qOverload<int>(&QwtComboBox::signalValueChanged);
    connect(mpButton, picked, this, &WidgetActionMouse::slotButton);
    connect(mpEvent, picked, this, &WidgetActionMouse::slotAction);
    connect(mpSetMode, picked, this, &WidgetActionMouse::slotSet);
    connect(mpIncMode, picked, this, &WidgetActionMouse::slotIncMode);
    const auto typed = qOverload<const QString&>(&QwtLineEdit::signalValueChanged);
    connect(mpIncValue, typed, this, &WidgetActionMouse::slotIncValue);
    connect(mpMin, typed, this, &WidgetActionMouse::slotMin);
    connect(mpMax, typed, this, &WidgetActionMouse::slotMax);
    connect(mpInvisible, &QwtSwitch::toggled, this, &WidgetActionMouse::slotInvisible);
    // With no action yet, this only disables the box.
    updateDialog();
}

void WidgetActionMouse::setAction(SmartPtr<Action> action)
{
    mAction = action;
    updateDialog();
}

void WidgetActionMouse::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    // Held across the whole refill, updateEnabled included, so every slot returns on the echoes of
    // these setters.
    mUpdating = true;
    const ActionParameterMouse p = mAction->actionParameterMouse();
    mpButton->setValue(p.mouseButton);
    mpEvent->setValue(p.mouseAction);
    mpIncMode->setValue(p.mouseIncMode);
    mpSetMode->setValue(p.mouseSetMode);
    // The bounds and the step are shown through numberText, so after a refill the text is the
    // formatted stored value, not what was typed.
    mpMin->setText(numberText(p.loopMin));
    mpMax->setText(numberText(p.loopMax));
    mpIncValue->setText(numberText(p.incValue));
    mpInvisible->setChecked(p.activeInvisible);
    updateEnabled();
    mUpdating = false;
}

void WidgetActionMouse::updateEnabled()
{
    // Without an action the enabled states are left as they are; updateDialog has already disabled
    // the whole box in that case.
    if (mAction.isNull())
        return;
    const ActionParameterMouse p = mAction->actionParameterMouse();
    // Example: set mode 1 disables inc mode, min and max whatever inc mode holds. Set mode 0 with
    // inc mode 2 (Loop) enables min and max, and inc mode 0 disables them.
    const bool setTo = p.mouseSetMode == 1;
    const bool bounded = !setTo && p.mouseIncMode != 0;
    mpIncMode->setEnabled(!setTo);
    mpSetMode->setEnabled(true);
    mpMin->setEnabled(bounded);
    mpMax->setEnabled(bounded);
    // Only the five one-shot events use the step, so Move X or Rotate, for example, disables the
    // step edit.
    mpIncValue->setEnabled(usesStep(p.mouseAction));
}

void WidgetActionMouse::store(const ActionParameterMouse& parameter)
{
    // Every slot sends its changed copy here: write it, refill so the enabled controls follow the
    // new modes, then report.
    mAction->setActionParameterMouse(parameter);
    updateDialog();
    emit signalChanged();
}

void WidgetActionMouse::slotButton(int button)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterMouse p = mAction->actionParameterMouse();
    // The int comes from the item data, so the cast restores the enum value given in the
    // constructor.
    p.mouseButton = static_cast<EMouseButton>(button);
    store(p);
}

void WidgetActionMouse::slotAction(int event)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterMouse p = mAction->actionParameterMouse();
    p.mouseAction = static_cast<EMouseAction>(event);
    store(p);
}

void WidgetActionMouse::slotSet(int mode)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterMouse p = mAction->actionParameterMouse();
    // Switching to Set to makes the refill in store disable the inc mode and both bounds at once.
    p.mouseSetMode = mode;
    store(p);
}

void WidgetActionMouse::slotIncMode(int mode)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterMouse p = mAction->actionParameterMouse();
    p.mouseIncMode = mode;
    store(p);
}

void WidgetActionMouse::slotIncValue(const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterMouse p = mAction->actionParameterMouse();
    p.incValue = text.toDouble();
    store(p);
}

void WidgetActionMouse::slotMin(const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterMouse p = mAction->actionParameterMouse();
    p.loopMin = text.toDouble();
    store(p);
}

void WidgetActionMouse::slotMax(const QString& text)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterMouse p = mAction->actionParameterMouse();
    p.loopMax = text.toDouble();
    store(p);
}

void WidgetActionMouse::slotInvisible(bool on)
{
    if (mUpdating || mAction.isNull())
        return;
    ActionParameterMouse p = mAction->actionParameterMouse();
    p.activeInvisible = on;
    store(p);
}

} // namespace Quarn2D
