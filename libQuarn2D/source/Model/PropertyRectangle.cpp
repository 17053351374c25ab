// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyRectangle.h"

#include "Foundation/Message.h"
#include "Foundation/XmlElement.h"

namespace Quarn2D {

bool PropertyRectangle::save(XmlElement* parent) const
{
    if (!parent || !parent->valid()) {
        logMsg("PropertyRectangle::save: no parent element, nothing written");
        return false;
    }
    // The four values are written as they are; nothing checks for negative sizes or radii larger
    // than the sides.
    XmlElement e("Rectangle");
    e.setAttributeDouble("width", width);
    e.setAttributeDouble("height", height);
    e.setAttributeDouble("radiusX", radiusX);
    e.setAttributeDouble("radiusY", radiusY);
    parent->appendElement(e);
    return true;
}

bool PropertyRectangle::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("PropertyRectangle::load: no element, rectangle left unchanged");
        return false;
    }
    // A missing width or height reads 0, not the 10.0 a new record starts with. The radii are not
    // compared with the sides here, and mChangedProp is untouched.
    width = element->getAttributeDouble("width", 0.0);
    height = element->getAttributeDouble("height", 0.0);
    radiusX = element->getAttributeDouble("radiusX", 0.0);
    radiusY = element->getAttributeDouble("radiusY", 0.0);
    return true;
}

} // namespace Quarn2D
