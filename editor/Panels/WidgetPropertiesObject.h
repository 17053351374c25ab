// SPDX-License-Identifier: GPL-3.0-or-later
// Panel of the fields every object has: name, position and mask use.
#pragma once

#include "WidgetPropertiesPanel.h"
#include "Model/PropertyObject.h"

class QwtSwitch;

namespace Quarn2D {

class QwtDoubleSpinBox;
class QwtLineEdit;

class WidgetPropertiesObject : public WidgetPropertiesPanel
{
    Q_OBJECT

public:
    explicit WidgetPropertiesObject(QWidget* parent);

    // Takes the whole record, mask included, and refills; emits nothing.
    void setPropertyObject(const PropertyObject& property);
    PropertyObject propertyObject() const { return mProperty; }
    void updateDialog();

private slots:
    void slotName(const QString& name);
    void slotMask(bool mask);
    void slotX(double value);
    void slotY(double value);
    void slotZ(double value);

private:
    QwtDoubleSpinBox* createPositionBox();

    PropertyObject mProperty;
    QwtLineEdit* mpName = nullptr;
    QwtSwitch* mpMask = nullptr;
    QwtDoubleSpinBox* mpX = nullptr;
    QwtDoubleSpinBox* mpY = nullptr;
    QwtDoubleSpinBox* mpZ = nullptr;
};

} // namespace Quarn2D
