// SPDX-License-Identifier: GPL-3.0-or-later
// Panel of a rectangle's size and corner radii.
#pragma once

#include "Model/PropertyRectangle.h"

#include <QWidget>

namespace Quarn2D {

class QwtDoubleSpinBox;

class WidgetPropertiesRectangle : public QWidget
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

signals:
    void signalChanged();
    void signalRegisterUndo(const QString& label);
    void signalStartUndo(const QString& label);
    void signalFinishUndo();

private slots:
    void slotWidth(double value);
    void slotHeight(double value);
    void slotRx(double value);
    void slotRy(double value);

private:
    QwtDoubleSpinBox* createBox(double minimum, double maximum);

    PropertyRectangle mProperty;
    bool mUpdating = false;
    QwtDoubleSpinBox* mpWidth = nullptr;
    QwtDoubleSpinBox* mpHeight = nullptr;
    QwtDoubleSpinBox* mpRx = nullptr;
    QwtDoubleSpinBox* mpRy = nullptr;
};

} // namespace Quarn2D
