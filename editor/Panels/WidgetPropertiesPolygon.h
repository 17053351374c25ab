// SPDX-License-Identifier: GPL-3.0-or-later
// Panel of whether a polygon's outline is closed; the points pass through.
#pragma once

#include "WidgetPropertiesPanel.h"
#include "Model/PropertyPolygon.h"

class QwtSwitch;

namespace Quarn2D {

class WidgetPropertiesPolygon : public WidgetPropertiesPanel
{
    Q_OBJECT

public:
    explicit WidgetPropertiesPolygon(QWidget* parent);

    // Takes the whole record, points and mask included, and refills; emits nothing.
    void setPropertyPolygon(const PropertyPolygon& property);
    PropertyPolygon propertyPolygon() const;
    void updateDialog();

private slots:
    void slotClosed(bool closed);

private:
    PropertyPolygon mProperty;
    QwtSwitch* mpClosed = nullptr;
};

} // namespace Quarn2D
