// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPolygonSelect.h"

#include "Kit/QwtEditButton.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QIcon>

namespace Quarn2D {

WidgetPolygonSelect::WidgetPolygonSelect(QWidget* parent) : QWidget(parent)
{
    // A margin of one pixel and no spacing, so the buttons sit edge to edge.
    mpLayout = new QGridLayout(this);
    mpLayout->setContentsMargins(1, 1, 1, 1);
    mpLayout->setSpacing(0);
    mpGroup = new QButtonGroup(this);
    // Checking one kind unchecks the kind checked before.
    mpGroup->setExclusive(true);
    // idClicked carries the id given in addMode, which slotButton passes on unchanged as the kind.
    connect(mpGroup, &QButtonGroup::idClicked, this, &WidgetPolygonSelect::slotButton);

    // Ids 12 to 16 are the kinds signalChanged reports; five buttons fill rows 0 to 2, the last
    // alone in column 0.
    addMode(tr("2 Point Line"), 12, QIcon(":/icons/iconPolygonLine2.svg"));
    addMode(tr("Line"), 13, QIcon(":/icons/iconPolygonLine.svg"));
    addMode(tr("Loop"), 14, QIcon(":/icons/iconPolygonLoop.svg"));
    addMode(tr("Filled"), 15, QIcon(":/icons/iconPolygonFilled.svg"));
    addMode(tr("Spline"), 16, QIcon(":/icons/iconPolygonSpline.svg"));
}

void WidgetPolygonSelect::addMode(const QString& toolTip, int id, const QIcon& icon)
{
    // Every button carries the polygon button's id; the kind travels through
    // the group, so the button's own signal stays unconnected.
    auto* button = new QwtEditButton(this, 4);
    mButtons[id] = button;
    button->setIcon(icon);
    button->setCheckable(true);
    button->setFixedSize(32, 32);
    button->setIconSize(QSize(30, 30));
    button->setToolTip(toolTip);
    mpGroup->addButton(button, id);
    // The cell comes from the count after inserting: the third button, n = 3, goes to row 1,
    // column 0.
    const int n = static_cast<int>(mButtons.size());
    mpLayout->addWidget(button, (n - 1) / 2, (n - 1) % 2);
}

QwtEditButton* WidgetPolygonSelect::button(int id) const
{
    // find rather than operator[], so an unknown id adds no entry and gives null.
    const auto found = mButtons.find(id);
    return found == mButtons.end() ? nullptr : found->second;
}

void WidgetPolygonSelect::slotButton(int id)
{
    emit signalChanged(id);
}

} // namespace Quarn2D
