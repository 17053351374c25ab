// SPDX-License-Identifier: GPL-3.0-or-later
// Panel of whether a polygon's outline is closed; the points pass through.
#pragma once

#include "Model/PropertyPolygon.h"

#include <QWidget>

class QwtSwitch;

namespace Quarn2D {

class WidgetPropertiesPolygon : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetPropertiesPolygon(QWidget* parent);

    // Takes the whole record, points and mask included, and refills; emits nothing.
    void setPropertyPolygon(const PropertyPolygon& property);
    PropertyPolygon propertyPolygon() const;
    void updateDialog();

signals:
    void signalChanged();
    void signalRegisterUndo(const QString& label);
    void signalStartUndo(const QString& label);
    void signalFinishUndo();

private slots:
    void slotClosed(bool closed);

private:
    PropertyPolygon mProperty;
    bool mUpdating = false;
    QwtSwitch* mpClosed = nullptr;
};

} // namespace Quarn2D
