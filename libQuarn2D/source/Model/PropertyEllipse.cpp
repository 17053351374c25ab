// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyEllipse.h"

#include "Foundation/Message.h"
#include "Foundation/XmlElement.h"

namespace Quarn2D {

// Writes the six size and angle attributes into a new "Ellipse" element; the saved angles and the
// changed mask are not written.
bool PropertyEllipse::save(XmlElement* parent) const
{
    if (!parent || !parent->valid()) {
        logMsg("PropertyEllipse::save: no parent element, nothing written");
        return false;
    }
    XmlElement e("Ellipse");
    e.setAttributeDouble("width", width);
    e.setAttributeDouble("height", height);
    e.setAttributeDouble("widthInner", widthInner);
    e.setAttributeDouble("heightInner", heightInner);
    e.setAttributeDouble("a1", a1);
    e.setAttributeDouble("a2", a2);
    // The element goes to the end of the parent.
    parent->appendElement(e);
    return true;
}

bool PropertyEllipse::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("PropertyEllipse::load: no element, ellipse left unchanged");
        return false;
    }
    // A missing attribute reads 0, not the class default, so a file without a2 loads an empty
    // segment; the changed mask is not touched.
    width = element->getAttributeDouble("width", 0.0);
    height = element->getAttributeDouble("height", 0.0);
    widthInner = element->getAttributeDouble("widthInner", 0.0);
    heightInner = element->getAttributeDouble("heightInner", 0.0);
    a1 = element->getAttributeDouble("a1", 0.0);
    a2 = element->getAttributeDouble("a2", 0.0);
    return true;
}

} // namespace Quarn2D
