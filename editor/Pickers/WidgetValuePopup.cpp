// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetValuePopup.h"

#include "Kit/QwtButtonGroup.h"

#include <QGridLayout>
#include <QToolButton>

namespace Quarn2D {

// Qt::Popup makes it a top-level pop-up window.
WidgetValuePopup::WidgetValuePopup(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    mpLayout = new QGridLayout(this);
    mpLayout->setContentsMargins(2, 2, 2, 2);
    mpLayout->setSpacing(2);
    mpGroup = new QwtButtonGroup(this);
    mpGroup->setExclusive(true);
    // idPressed acts on the press, not on the release.
    connect(mpGroup, &QButtonGroup::idPressed, this, &WidgetValuePopup::slotValue);
}

QToolButton* WidgetValuePopup::addButton(int id)
{
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    mpGroup->addButton(button, id);
    // Rows fill first: the 12th button (mCount 11) lands in row 1, column 1.
    mpLayout->addWidget(button, mCount % 10, mCount / 10);
    ++mCount;
    return button;
}

void WidgetValuePopup::finish()
{
    // The size is fixed from the layout's hint at this call, so buttons added later do not enlarge
    // the pop-up.
    setFixedSize(mpLayout->sizeHint());
}

void WidgetValuePopup::setValue(int value)
{
    // The group is exclusive: checking one unchecks the rest, and nothing
    // can uncheck the checked one.
    if (QAbstractButton* button = mpGroup->button(value))
        button->setChecked(true);
}

void WidgetValuePopup::slotValue(int id)
{
    emit signalValue(id);
    // Hidden after the signal, so receivers run while the pop-up still shows.
    hide();
}

} // namespace Quarn2D
