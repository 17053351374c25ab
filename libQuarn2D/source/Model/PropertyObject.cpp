// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyObject.h"

#include "Foundation/Message.h"
#include "Foundation/XmlElement.h"

namespace Quarn2D {

bool PropertyObject::save(XmlElement* parent) const
{
    if (!parent || !parent->valid()) {
        logMsg("PropertyObject::save: no parent element, nothing written");
        return false;
    }
    // The box fields width and height get no attributes, so a reload leaves them as they were.
    XmlElement e("Object");
    e.setAttributeString("name", name);
    e.setAttributeDouble("x", x);
    e.setAttributeDouble("y", y);
    e.setAttributeDouble("z", z);
    e.setAttributeBool("mask", mask);
    e.setAttributeMatrix("matrix", matrix);
    parent->appendElement(e);
    return true;
}

bool PropertyObject::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("PropertyObject::load: no element, object left unchanged");
        return false;
    }
    // An absent name reads as an empty string, not "NoName". x, y and z fall back to 0.0 and mask
    // to false.
    name = element->getAttributeString("name", std::string());
    x = element->getAttributeDouble("x", 0.0);
    y = element->getAttributeDouble("y", 0.0);
    z = element->getAttributeDouble("z", 0.0);
    mask = element->getAttributeBool("mask", false);
    // A missing matrix is the identity, never what the record held before.
    matrix = element->getAttributeMatrixGlm("matrix", glm::mat4(1.0f));
    return true;
}

} // namespace Quarn2D
