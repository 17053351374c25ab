// SPDX-License-Identifier: GPL-3.0-or-later
// Panel of a rectangle's size and corner radii.
#pragma once

#include "WidgetPropertiesPanel.h"
#include "Model/PropertyRectangle.h"

namespace Quarn2D {

class QwtDoubleSpinBox;

class WidgetPropertiesRectangle : public WidgetPropertiesPanel
{
    Q_OBJECT

public:
    explicit WidgetPropertiesRectangle(QWidget* parent);

    // Takes the whole record, mask included, and refills; emits nothing.
    void setPropertyRectangle(const PropertyRectangle& property);
    PropertyRectangle propertyRectangle() const { return mProperty; }
    void updateDialog();

    // The largest radius a side allows: just under half of it.
    static double radiusLimit(double side, double value);

private slots:
    void slotWidth(double value);
    void slotHeight(double value);
    void slotRx(double value);
    void slotRy(double value);

private:

    PropertyRectangle mProperty;
    QwtDoubleSpinBox* mpWidth = nullptr;
    QwtDoubleSpinBox* mpHeight = nullptr;
    QwtDoubleSpinBox* mpRx = nullptr;
    QwtDoubleSpinBox* mpRy = nullptr;
};

} // namespace Quarn2D
