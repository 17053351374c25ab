// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionDirection.h"

#include "Kit/QwtComboBox.h"

namespace Quarn2D {

WidgetActionDirection::WidgetActionDirection(const QString& title, int typeCount, QWidget* parent)
    : WidgetActionPage(title, parent)
{
    // The item data 0, 1 and 2 are the axis codes that fill and slotAxis exchange with the
    // Direction record.
    mpAxis = new QwtComboBox(this);
    mpAxis->setObjectName("comboAxis");
    mpAxis->setToolTip(tr("Direction of translation"));
    mpAxis->addItem(tr("X-Axis"), 0);
    mpAxis->addItem(tr("Y-Axis"), 1);
    mpAxis->addItem(tr("Z-Axis"), 2);
    const QString kinds[] = {tr("Translate"), tr("Translate to absolute position"),
                             tr("Translate relative to own size"), tr("Translate along path")};
    mpType = new QwtComboBox(this);
    mpType->setObjectName("comboType");
    mpType->setToolTip(tr("Translation type"));
    // The loop stops at four because the kinds array has four names. For example, typeCount 2
    // offers Translate and absolute position with codes 0 and 1, and typeCount 6 still offers only
    // four.
    for (int kind = 0; kind < typeCount && kind < 4; ++kind)
        mpType->addItem(kinds[kind], kind);

    connect(mpAxis, qOverload<int>(&QwtComboBox::signalValueChanged), this, &WidgetActionDirection::slotAxis);
    connect(mpType, qOverload<int>(&QwtComboBox::signalValueChanged), this, &WidgetActionDirection::slotType);
}

void WidgetActionDirection::fill(const Action& action)
{
    const Direction d = direction(action);
    mpAxis->setValue(d.axis);
    mpType->setValue(d.type);
}

void WidgetActionDirection::slotAxis(int axis)
{
    // Returns for the echo of fill's setValue calls while the page is refilling.
    if (!takesEdits())
        return;
    // Reads the whole record through the subclass and changes only the axis, so the type is
    // written back as it was. changed() then refills and reports.
    Direction d = direction(action());
    d.axis = axis;
    setDirection(action(), d);
    changed();
}

void WidgetActionDirection::slotType(int type)
{
    if (!takesEdits())
        return;
    Direction d = direction(action());
    d.type = type;
    setDirection(action(), d);
    changed();
}

} // namespace Quarn2D
