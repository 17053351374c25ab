// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogProperties.h"

namespace Quarn2D {

DialogProperties::DialogProperties(QWidget* parent)
    : QDialog(parent)
{
}

void DialogProperties::update(View* /*view*/)
{
}

void DialogProperties::updateSelection()
{
}

void DialogProperties::updateNames()
{
}

void DialogProperties::updateValues()
{
}

void DialogProperties::fillDialogs()
{
}

void DialogProperties::setPropertyObject(const PropertyObject& property)
{
    mObject = property;
}

void DialogProperties::setPropertyFill(const PropertyFill& property)
{
    mFill = property;
}

void DialogProperties::setPropertyLine(const PropertyLine& property)
{
    mLine = property;
}

void DialogProperties::setPropertyRectangle(const PropertyRectangle& property)
{
    mRectangle = property;
}

void DialogProperties::setPropertyEllipse(const PropertyEllipse& property)
{
    mEllipse = property;
}

void DialogProperties::setPropertyText(const PropertyText& property)
{
    mText = property;
}

void DialogProperties::setPropertyPolygon(const PropertyPolygon& property)
{
    mPolygon = property;
}

} // namespace Quarn2D
