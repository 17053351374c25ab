// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionFill.h"

#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtToolButton.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLabel>

namespace Quarn2D {

WidgetActionFill::WidgetActionFill(QWidget* parent) : QGroupBox(tr("Fill"), parent)
{
    // Order in the row: the label, then the four buttons in the order addButton appends them, then
    // a stretch that keeps them packed to the left.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(new QLabel(tr("Direction"), this));
    mpGroup = new QwtButtonGroup(this);
    // Exclusive, so only one direction is checked; the button ids 0 to 3 are the stored fill type
    // codes.
    mpGroup->setExclusive(true);
    addButton(0, tr("Left to Right"), ":/icons/iconActionFillRight.svg");
    addButton(1, tr("Right to Left"), ":/icons/iconActionFillLeft.svg");
    addButton(2, tr("Bottom to Top"), ":/icons/iconActionFillUp.svg");
    addButton(3, tr("Top to Bottom"), ":/icons/iconActionFillDown.svg");
    layout->addStretch();

    connect(mpGroup, &QButtonGroup::idClicked, this, &WidgetActionFill::slotType);
    // With no action yet, this only disables the box.
    updateDialog();
}

void WidgetActionFill::addButton(int id, const QString& tip, const QString& icon)
{
    auto* button = new QwtToolButton(this);
    // The style sheet draws the frame and the checked state by this name.
    button->setObjectName("WidgetPopup");
    button->setCheckable(true);
    button->setToolTip(tip);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(32, 32));
    // 36 pixels around a 32-pixel icon leave 2 pixels on each side for the frame.
    button->setFixedSize(36, 36);
    // layout() is the row made in the constructor, so each button lands after the label.
    layout()->addWidget(button);
    mpGroup->addButton(button, id);
}

void WidgetActionFill::setAction(SmartPtr<Action> action)
{
    mAction = action;
    updateDialog();
}

void WidgetActionFill::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    // While this is set, slotType ignores any signal that setChecked causes.
    mUpdating = true;
    mpGroup->setChecked(mAction->actionParameterFill().type);
    mUpdating = false;
}

void WidgetActionFill::slotType(int type)
{
    if (mUpdating || mAction.isNull())
        return;
    // Copies the record and replaces only the type, keeping its other fields.
    ActionParameterFill p = mAction->actionParameterFill();
    p.type = type;
    mAction->setActionParameterFill(p);
    // The clicked button is the checked one already: nothing to refresh.
    emit signalChanged();
}

} // namespace Quarn2D
