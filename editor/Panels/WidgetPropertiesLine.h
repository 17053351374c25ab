// SPDX-License-Identifier: GPL-3.0-or-later
// Panel of the line style: none or line, colour, width, stipple, caps and joints.
#pragma once

#include "Foundation/Color.h"
#include "Model/PropertyLine.h"

#include "WidgetPropertiesStyle.h"

namespace Quarn2D {

class QwtComboBox;
class WidgetColorButton;
class WidgetLineStipple;
class WidgetLineWidth;

class WidgetPropertiesLine : public WidgetPropertiesStyle
{
    Q_OBJECT

public:
    explicit WidgetPropertiesLine(QWidget* parent);
    ~WidgetPropertiesLine() override;

    // Takes the whole record, mask included, and refills; emits nothing.
    void setPropertyLine(const PropertyLine& property);
    PropertyLine propertyLine() const { return mProperty; }
    void updateDialog();

public slots:
    void slotLineType(int index);
    void slotLineColor(Color lineColor);
    void slotLineWidth(int linewidth);
    void slotLineStipple(int linestipple);
    void slotCapStyle(int capStyle);
    void slotJointStyle(int jointStyle);

private:
    QWidget* createLinePage();

    PropertyLine mProperty;
    WidgetColorButton* mpColor = nullptr;
    WidgetLineWidth* mpWidth = nullptr;
    WidgetLineStipple* mpStipple = nullptr;
    QwtComboBox* mpCap = nullptr;
    QwtComboBox* mpJoint = nullptr;
};

} // namespace Quarn2D
