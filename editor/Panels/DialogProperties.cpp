// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogProperties.h"

namespace Quarn2D {

DialogProperties::DialogProperties(QWidget* parent)
    : QDialog(parent)
{
}

void DialogProperties::update(View* view)
{
    mpView = view;
    mCalls << "update";
}

void DialogProperties::updateSelection()
{
    mCalls << "updateSelection";
}

void DialogProperties::updateNames()
{
    mCalls << "updateNames";
}

void DialogProperties::updateValues()
{
    mCalls << "updateValues";
}

void DialogProperties::fillDialogs()
{
    mCalls << "fillDialogs";
}

void DialogProperties::setPropertyObject(const PropertyObject& property)
{
    mCalls << "setPropertyObject";
    mObject = property;
}

void DialogProperties::setPropertyFill(const PropertyFill& property)
{
    mCalls << "setPropertyFill";
    mFill = property;
}

void DialogProperties::setPropertyLine(const PropertyLine& property)
{
    mCalls << "setPropertyLine";
    mLine = property;
}

void DialogProperties::setPropertyRectangle(const PropertyRectangle& property)
{
    mCalls << "setPropertyRectangle";
    mRectangle = property;
}

void DialogProperties::setPropertyEllipse(const PropertyEllipse& property)
{
    mCalls << "setPropertyEllipse";
    mEllipse = property;
}

void DialogProperties::setPropertyText(const PropertyText& property)
{
    mCalls << "setPropertyText";
    mText = property;
}

void DialogProperties::setPropertyPolygon(const PropertyPolygon& property)
{
    mCalls << "setPropertyPolygon";
    mPolygon = property;
}

} // namespace Quarn2D
