// SPDX-License-Identifier: GPL-3.0-or-later
// Panel of an ellipse's outer and inner size and its segment angles.
#pragma once

#include "WidgetPropertiesPanel.h"
#include "Model/PropertyEllipse.h"

namespace Quarn2D {

class QwtDoubleSpinBox;

class WidgetPropertiesEllipse : public WidgetPropertiesPanel
{
    Q_OBJECT

public:
    explicit WidgetPropertiesEllipse(QWidget* parent);

    // Takes the whole record, mask included, and refills; emits nothing.
    void setPropertyEllipse(const PropertyEllipse& property);
    PropertyEllipse propertyEllipse() const { return mProperty; }
    void updateDialog();

private slots:
    void slotWidth(double value);
    void slotHeight(double value);
    void slotWidthInner(double value);
    void slotHeightInner(double value);
    void slotA1(double value);
    void slotA2(double value);

private:
    // Stores value into field under bit and asks for the merged step label.
    void edit(double PropertyEllipse::*field, unsigned int bit, double value, const QString& label);

    PropertyEllipse mProperty;
    QwtDoubleSpinBox* mpWidth = nullptr;
    QwtDoubleSpinBox* mpHeight = nullptr;
    QwtDoubleSpinBox* mpWidthInner = nullptr;
    QwtDoubleSpinBox* mpHeightInner = nullptr;
    QwtDoubleSpinBox* mpA1 = nullptr;
    QwtDoubleSpinBox* mpA2 = nullptr;
};

} // namespace Quarn2D
