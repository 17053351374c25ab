// SPDX-License-Identifier: GPL-3.0-or-later
// Panel of the fill style: none or filled, gradient, colours, pattern and
// image texture.
#pragma once

#include "Foundation/Color.h"
#include "Model/PropertyFill.h"

#include "WidgetPropertiesStyle.h"

namespace Quarn2D {

class QwtButtonGroup;
class WidgetColorButton;
class WidgetFillPatternButton;
class WidgetTextureButton;

class WidgetPropertiesFill : public WidgetPropertiesStyle
{
    Q_OBJECT

public:
    explicit WidgetPropertiesFill(QWidget* parent);
    ~WidgetPropertiesFill() override;

    // Takes the whole record, mask included, and refills; emits nothing.
    void setPropertyFill(const PropertyFill& property);
    PropertyFill propertyFill() const { return mProperty; }
    void updateDialog();

signals:
    // A first image made the fill plain white; the host tidies the other panels.
    void signalSetImageDefaults();

public slots:
    void slotFillType(int index);
    void slotGradientType(int id);
    void slotFillColor2(Color fillColor);
    void slotFillColor(Color fillColor);
    void slotFillPattern(int id);
    void slotTexture(PropertyTexture texture);

private:
    QWidget* createFilledPage();

    PropertyFill mProperty;
    WidgetColorButton* mpColor = nullptr;
    WidgetColorButton* mpColor2 = nullptr;
    WidgetFillPatternButton* mpPattern = nullptr;
    WidgetTextureButton* mpTexture = nullptr;
    QwtButtonGroup* mpGradients = nullptr;
};

} // namespace Quarn2D
