// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertiesPolygon.h"

#include "Kit/CentredLabel.h"
#include "Kit/QwtSwitch.h"

#include <QGridLayout>
#include <QLabel>

namespace Quarn2D {

// One caption sits over one switch in column 0; the stretch of column 1 and row 2 keeps the pair
// in the top-left corner.
WidgetPropertiesPolygon::WidgetPropertiesPolygon(QWidget* parent) : WidgetPropertiesPanel(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(0);
    auto* label = centredLabel(tr("Closed Outline"), this);
    mpClosed = new QwtSwitch(this);
    mpClosed->setObjectName("closed");
    grid->addWidget(label, 0, 0);
    grid->addWidget(mpClosed, 1, 0);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    connect(mpClosed, &QwtSwitch::toggled, this, &WidgetPropertiesPolygon::slotClosed);

    // The fill runs after the connect and under the guard, so it reports nothing.
    updateDialog();
}

// Only the points, saved points, closed flag and changed mask are taken; any other field of the
// held record keeps its value.
void WidgetPropertiesPolygon::setPropertyPolygon(const PropertyPolygon& property)
{
    mProperty.points = property.points;
    mProperty.pointsSaved = property.pointsSaved;
    mProperty.closed = property.closed;
    mProperty.setChangedProp(property.changedProp());
    updateDialog();
}

// Builds a fresh record carrying the same four things; any other field has the record's default.
PropertyPolygon WidgetPropertiesPolygon::propertyPolygon() const
{
    PropertyPolygon property;
    property.points = mProperty.points;
    property.pointsSaved = mProperty.pointsSaved;
    property.closed = mProperty.closed;
    property.setChangedProp(mProperty.changedProp());
    return property;
}

void WidgetPropertiesPolygon::updateDialog()
{
    mUpdating = true;
    mpClosed->setChecked(mProperty.closed);
    mUpdating = false;
}

void WidgetPropertiesPolygon::slotClosed(bool closed)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyPolygon::ChangedClosed);
    mProperty.closed = closed;
    // A toggle is one edit, so it registers an undo step of its own.
    registerChange(tr("Closed Outline"));
}

} // namespace Quarn2D
