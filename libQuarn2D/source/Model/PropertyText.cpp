// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyText.h"

#include "Foundation/Message.h"
#include "Foundation/XmlElement.h"

namespace Quarn2D {

bool PropertyText::save(XmlElement* parent) const
{
    if (!parent || !parent->valid()) {
        logMsg("PropertyText::save: no parent element, nothing written");
        return false;
    }
    XmlElement e("Text");
    e.setAttributeString("text", text);
    e.setAttributeDouble("pointSize", pointSize);
    e.setAttributeString("family", family);
    e.setAttributeInt("style", style);
    // The text box size travels in the same element as the font settings, so one load restores
    // both.
    e.setAttributeDouble("width", width);
    e.setAttributeDouble("height", height);
    e.setAttributeInt("alignment", alignment);
    e.setAttributeBool("underline", underline);
    e.setAttributeBool("strike", strike);
    e.setAttributeInt("spacing", spacing);
    parent->appendElement(e);
    return true;
}

bool PropertyText::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("PropertyText::load: no element, text left unchanged");
        return false;
    }
    // displayedText is not read, so after a load it keeps its earlier value until something
    // rewrites it.
    width = element->getAttributeDouble("width", 0.0);
    height = element->getAttributeDouble("height", 0.0);
    text = element->getAttributeString("text", std::string());
    // A missing pointSize reads 0.0 and a missing style reads 0, which matches no EStyle value. A
    // missing alignment reads 0, outside the 1 to 9 numbering.
    pointSize = element->getAttributeDouble("pointSize", 0.0);
    family = element->getAttributeString("family", std::string());
    style = element->getAttributeInt("style", 0);
    alignment = element->getAttributeInt("alignment", 0);
    underline = element->getAttributeBool("underline", false);
    strike = element->getAttributeBool("strike", false);
    spacing = element->getAttributeInt("spacing", 0);
    return true;
}

} // namespace Quarn2D
