// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetProperties.h"

namespace Quarn2D {

WidgetProperties::WidgetProperties(QWidget* parent)
    : QWidget(parent)
{
}

void WidgetProperties::fillDialogs()
{
    mCalls << "fillDialogs";
}

void WidgetProperties::setPropertyObject(const PropertyObject& property)
{
    mCalls << "setPropertyObject";
    mObject = property;
}

void WidgetProperties::setPropertyFill(const PropertyFill& property)
{
    mCalls << "setPropertyFill";
    mFill = property;
}

void WidgetProperties::setPropertyLine(const PropertyLine& property)
{
    mCalls << "setPropertyLine";
    mLine = property;
}

void WidgetProperties::setPropertyRectangle(const PropertyRectangle& property)
{
    mCalls << "setPropertyRectangle";
    mRectangle = property;
}

void WidgetProperties::setPropertyEllipse(const PropertyEllipse& property)
{
    mCalls << "setPropertyEllipse";
    mEllipse = property;
}

void WidgetProperties::setPropertyText(const PropertyText& property)
{
    mCalls << "setPropertyText";
    mText = property;
}

void WidgetProperties::setPropertyPolygon(const PropertyPolygon& property)
{
    mCalls << "setPropertyPolygon";
    mPolygon = property;
}

} // namespace Quarn2D
