// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyLine.h"

#include "Foundation/Message.h"
#include "Foundation/XmlElement.h"

namespace Quarn2D {

bool PropertyLine::save(XmlElement* parent) const
{
    if (!parent || !parent->valid()) {
        logMsg("PropertyLine::save: no parent element, nothing written");
        return false;
    }
    // The saved width belongs to a running view and never goes to a file.
    XmlElement e("LineStyle");
    e.setAttributeInt("lineType", mLineType);
    e.setAttributeColor("color", mColor);
    // The unsigned short stipple id is written as a plain int.
    e.setAttributeInt("stippleId", mLineStippleId);
    e.setAttributeDouble("lineWidth", mLineWidth);
    e.setAttributeInt("jointStyle", mJointStyle);
    e.setAttributeInt("capStyle", mCapStyle);
    e.setAttributeInt("stippleType", mStippleType);
    // stippleType and antiAlias are written too, although the changed-field mask has no bits for
    // them.
    e.setAttributeBool("antiAlias", mAntiAlias);
    parent->appendElement(e);
    return true;
}

bool PropertyLine::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("PropertyLine::load: no element, line left unchanged");
        return false;
    }
    // Enum values are cast straight from the stored ints. Missing attributes give 0, which is
    // LineNone, JointMiter, CapButt and StippleZoom rather than the constructor defaults.
    mLineType = static_cast<ELineType>(element->getAttributeInt("lineType", 0));
    mColor = element->getAttributeColor("color", Color(1, 1, 1, 1));
    // The int is narrowed to unsigned short, so values outside 0 to 65535 wrap.
    mLineStippleId = static_cast<unsigned short>(element->getAttributeInt("stippleId", 0));
    // Only lineWidth comes from the element, as 0.0 when absent; lineWidthSaved keeps its earlier
    // value.
    mLineWidth = element->getAttributeDouble("lineWidth", 0.0);
    mJointStyle = static_cast<EJointStyle>(element->getAttributeInt("jointStyle", 0));
    mCapStyle = static_cast<ECapStyle>(element->getAttributeInt("capStyle", 0));
    mStippleType = static_cast<EStippleType>(element->getAttributeInt("stippleType", 0));
    mAntiAlias = element->getAttributeBool("antiAlias", false);
    return true;
}

} // namespace Quarn2D
