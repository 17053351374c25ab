// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetActionSegment.h"

#include "Kit/QwtComboBox.h"

#include <QBoxLayout>

namespace Quarn2D {

WidgetActionSegment::WidgetActionSegment(QWidget* parent) : QGroupBox(tr("Ellipse Segment"), parent)
{
    mpSegment = new QwtComboBox(this);
    mpSegment->setObjectName("comboSegment");
    mpSegment->setToolTip(tr("Segment"));
    // Item data 0 and 1 are the stored segment codes.
    mpSegment->addItem(tr("Segment A1"), 0);
    mpSegment->addItem(tr("Segment A2"), 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(mpSegment);
    // The stretch keeps the list at the top of the box.
    layout->addStretch();

    connect(mpSegment, qOverload<int>(&QwtComboBox::signalValueChanged), this,
            &WidgetActionSegment::slotSegment);
    // With no action yet, this only disables the box.
    updateDialog();
}

void WidgetActionSegment::setAction(SmartPtr<Action> action)
{
    mAction = action;
    updateDialog();
}

void WidgetActionSegment::updateDialog()
{
    if (mAction.isNull()) {
        setEnabled(false);
        return;
    }
    setEnabled(true);
    // Keeps the echo of setValue from being stored back as an edit.
    mUpdating = true;
    mpSegment->setValue(mAction->actionParameterSegment().segment);
    mUpdating = false;
}

void WidgetActionSegment::slotSegment(int segment)
{
    if (mUpdating || mAction.isNull())
        return;
    // Copies the record and replaces only the segment, then refills before reporting so listeners
    // see the fields matching the action.
    ActionParameterSegment p = mAction->actionParameterSegment();
    p.segment = segment;
    mAction->setActionParameterSegment(p);
    updateDialog();
    emit signalChanged();
}

} // namespace Quarn2D
