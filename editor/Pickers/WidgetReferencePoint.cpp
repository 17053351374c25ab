// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetReferencePoint.h"

#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtToolButton.h"

#include <QGridLayout>

namespace Quarn2D {

WidgetReferencePoint::WidgetReferencePoint(QWidget* parent) : QWidget(parent)
{
    mpLayout = new QGridLayout(this);
    mpLayout->setContentsMargins(0, 0, 0, 0);
    mpLayout->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        mpLayout->setColumnStretch(i, 1);
        mpLayout->setRowStretch(i, 1);
    }
    mpGroup = new QwtButtonGroup(this);
    mpGroup->setExclusive(true);
    connect(mpGroup, &QButtonGroup::idClicked, this, &WidgetReferencePoint::slotReference);

    addButton(0, 0, 1);
    addButton(0, 1, 2);
    addButton(0, 2, 3);
    addButton(1, 0, 8);
    addButton(1, 1, 9);
    addButton(1, 2, 4);
    addButton(2, 0, 7);
    addButton(2, 1, 6);
    addButton(2, 2, 5);
}

void WidgetReferencePoint::addButton(int row, int column, int id)
{
    auto* button = new QwtToolButton(this);
    button->setCheckable(true);
    // The style sheet draws the frame and the checked state by this name.
    button->setObjectName("WidgetReferencePoint");
    mpLayout->addWidget(button, row, column);
    mpGroup->addButton(button, id);
}

void WidgetReferencePoint::setReference(int id)
{
    mReference = id;
    updateDialog();
}

void WidgetReferencePoint::updateDialog()
{
    // An id of no point (a centre that is none of the nine) unchecks all, so
    // no stale point is shown for it.
    mpGroup->setChecked(mReference);
}

void WidgetReferencePoint::slotReference(int id)
{
    mReference = id;
    emit signalChanged(id);
}

} // namespace Quarn2D
