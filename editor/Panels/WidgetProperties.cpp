// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetProperties.h"

namespace Quarn2D {

WidgetProperties::WidgetProperties(QWidget* parent)
    : QWidget(parent)
{
}

void WidgetProperties::fillDialogs()
{
}

void WidgetProperties::setPropertyObject(const PropertyObject& property)
{
    mObject = property;
}

void WidgetProperties::setPropertyFill(const PropertyFill& property)
{
    mFill = property;
}

void WidgetProperties::setPropertyLine(const PropertyLine& property)
{
    mLine = property;
}

void WidgetProperties::setPropertyRectangle(const PropertyRectangle& property)
{
    mRectangle = property;
}

void WidgetProperties::setPropertyEllipse(const PropertyEllipse& property)
{
    mEllipse = property;
}

void WidgetProperties::setPropertyText(const PropertyText& property)
{
    mText = property;
}

void WidgetProperties::setPropertyPolygon(const PropertyPolygon& property)
{
    mPolygon = property;
}

} // namespace Quarn2D
