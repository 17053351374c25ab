// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetVisible.h"

#include "Kit/QwtButtonGroup.h"
#include "Kit/QwtToolButton.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include <cstdio>

namespace Quarn2D {

// The Qt::Popup flag makes this a pop-up window, which Qt closes when the user clicks outside it.
WidgetVisible::WidgetVisible(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    mpGroup = new QwtButtonGroup(this);
    // Exclusive, so at most one of the two buttons is checked at a time.
    mpGroup->setExclusive(true);
    const struct
    {
        int id;
        const char* text;
    } buttons[] = {{1, QT_TR_NOOP("Visible")}, {0, QT_TR_NOOP("Not Visible")}};
    for (const auto& b : buttons) {
        auto* button = new QwtToolButton(this);
        button->setText(tr(b.text));
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(button);
        mpGroup->addButton(button, b.id);
    }
    // idPressed fires on the press rather than the release, so a choice takes effect at once.
    connect(mpGroup, &QButtonGroup::idPressed, this, &WidgetVisible::slotValue);
}

void WidgetVisible::setValue(int value)
{
    std::printf("WidgetVisible::setValue %d\n", value);
    std::fflush(stdout);
    mpGroup->setChecked(value);
}

void WidgetVisible::slotValue(int value)
{
    // The value is emitted before the pop-up hides, so listeners still see it open.
    emit signalValue(value);
    hide();
}

} // namespace Quarn2D
