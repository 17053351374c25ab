// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertyFillPattern.h"

#include "Kit/QwtButtonGroup.h"
#include "PreviewImages.h"
#include "Resources/FillPatternContainer.h"

#include <QGridLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>

namespace Quarn2D {

// One checkable button per pattern, with its index in the container as id, placed six to a row:
// pattern 13 goes to row 2, column 1.
WidgetPropertyFillPattern::WidgetPropertyFillPattern(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    mpGroup = new QwtButtonGroup(this);
    mpGroup->setExclusive(true);
    connect(mpGroup, &QButtonGroup::idClicked, this, &WidgetPropertyFillPattern::slotPattern);

    int k = 0;
    for (const FillPattern& pattern : FillPatternContainer::instance().pattern()) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setFixedSize(36, 36);
        button->setIconSize(QSize(32, 32));
        button->setIcon(QIcon(QPixmap::fromImage(fillPatternImage(pattern))));
        mpGroup->addButton(button, k);
        layout->addWidget(button, k / 6, k % 6);
        ++k;
    }
    updateDialog();
}

void WidgetPropertyFillPattern::setPattern(int index)
{
    mPattern = index;
    updateDialog();
}

void WidgetPropertyFillPattern::updateDialog()
{
    // While this flag is up, slotPattern ignores any id it receives.
    mUpdating = true;
    // Exclusive: an index no button has leaves the checked one as it is.
    if (QAbstractButton* button = mpGroup->button(mPattern))
        button->setChecked(true);
    mUpdating = false;
}

void WidgetPropertyFillPattern::slotPattern(int id)
{
    if (mUpdating)
        return;
    mPattern = id;
    // The pick reaches the panel before the drop-down closes.
    emit signalPattern(id);
    emit signalClose();
    // Refilled last, so the checked button follows the pick.
    updateDialog();
}

void WidgetPropertyFillPattern::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from the parent menu.
    event->accept();
}

} // namespace Quarn2D
