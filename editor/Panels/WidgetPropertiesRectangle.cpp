// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPropertiesRectangle.h"

#include "Kit/QwtDoubleSpinBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Quarn2D {

WidgetPropertiesRectangle::WidgetPropertiesRectangle(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    const char* const labels[] = {"Width", "Height", "Rx", "Ry"};
    for (int column = 0; column < 4; ++column) {
        auto* label = new QLabel(tr(labels[column]), this);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, column);
    }
    mpWidth = createBox(1.0, 100000.0);
    mpWidth->setObjectName("width");
    mpHeight = createBox(1.0, 100000.0);
    mpHeight->setObjectName("height");
    mpRx = createBox(0.0, 1000.0);
    mpRx->setObjectName("rx");
    mpRy = createBox(0.0, 1000.0);
    mpRy->setObjectName("ry");
    grid->addWidget(mpWidth, 1, 0);
    grid->addWidget(mpHeight, 1, 1);
    grid->addWidget(mpRx, 1, 2);
    grid->addWidget(mpRy, 1, 3);
    layout->addLayout(grid);
    layout->addStretch(1);

    const auto changed = qOverload<double>(&QwtDoubleSpinBox::signalValueChanged);
    connect(mpWidth, changed, this, &WidgetPropertiesRectangle::slotWidth);
    connect(mpHeight, changed, this, &WidgetPropertiesRectangle::slotHeight);
    connect(mpRx, changed, this, &WidgetPropertiesRectangle::slotRx);
    connect(mpRy, changed, this, &WidgetPropertiesRectangle::slotRy);

    updateDialog();
}

QwtDoubleSpinBox* WidgetPropertiesRectangle::createBox(double minimum, double maximum)
{
    auto* box = new QwtDoubleSpinBox(this);
    box->setRange(minimum, maximum);
    box->setDecimals(1);
    box->setSingleStep(1.0);
    return box;
}

double WidgetPropertiesRectangle::radiusLimit(double side, double value)
{
    // Fused, so the limit is the same on every machine and compiler.
    const double limit = std::fma(side, 0.5, -0.000001);
    return std::min(limit, value);
}

void WidgetPropertiesRectangle::setPropertyRectangle(const PropertyRectangle& property)
{
    mProperty = property;
    updateDialog();
}

void WidgetPropertiesRectangle::updateDialog()
{
    mUpdating = true;
    mpWidth->setValue(mProperty.width);
    mpHeight->setValue(mProperty.height);
    mpRx->setValue(mProperty.radiusX);
    mpRy->setValue(mProperty.radiusY);
    mUpdating = false;
}

void WidgetPropertiesRectangle::slotWidth(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyRectangle::ChangedWidth);
    mProperty.width = value;
    emit signalStartUndo(tr("Rectangle Width"));
    emit signalChanged();
}

void WidgetPropertiesRectangle::slotHeight(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyRectangle::ChangedHeight);
    mProperty.height = value;
    emit signalStartUndo(tr("Rectangle Height"));
    emit signalChanged();
}

// The box keeps what was typed; only the record is limited, so the user is
// not fought while typing.
void WidgetPropertiesRectangle::slotRx(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyRectangle::ChangedRadiusX);
    mProperty.radiusX = radiusLimit(mProperty.width, value);
    emit signalStartUndo(tr("Rectangle Rx"));
    emit signalChanged();
}

void WidgetPropertiesRectangle::slotRy(double value)
{
    if (mUpdating)
        return;
    mProperty.setChangedProp(PropertyRectangle::ChangedRadiusY);
    mProperty.radiusY = radiusLimit(mProperty.height, value);
    emit signalStartUndo(tr("Rectangle Ry"));
    emit signalChanged();
}

} // namespace Quarn2D
