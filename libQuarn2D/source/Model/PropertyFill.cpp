// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyFill.h"

#include "Foundation/Message.h"
#include "Foundation/XmlElement.h"

namespace Quarn2D {

void PropertyFill::setTexture(const PropertyTexture& texture)
{
    // The reset runs only on the step from image id 0 to a non-zero id. Swapping one image for
    // another, or going back to 0, keeps the fill type, gradient, pattern and colour as they are.
    if (mTexture.imageId == 0 && texture.imageId != 0) {
        mFillType = FillSolid;
        mGradientType = GradientNone;
        mFillPatternId = -1;
        mColor = Color(255, 255, 255, 255);
    }
    // The whole texture is taken over in every case, its changedProp included.
    mTexture = texture;
}

bool PropertyFill::save(XmlElement* parent) const
{
    if (!parent || !parent->valid()) {
        logMsg("PropertyFill::save: no parent element, nothing written");
        return false;
    }
    XmlElement e("FillStyle");
    e.setAttributeInt("fillType", mFillType);
    e.setAttributeInt("gradientType", mGradientType);
    e.setAttributeColor("color", mColor);
    e.setAttributeColor("color2", mColor2);
    e.setAttributeInt("patternId", mFillPatternId);
    // The unsigned image id is written as an int and cast back to unsigned in load. The texture's
    // changedProp gets no attribute.
    e.setAttributeInt("imageId", static_cast<int>(mTexture.imageId));
    e.setAttributeDouble("offsetX", mTexture.offsetX);
    e.setAttributeDouble("offsetY", mTexture.offsetY);
    e.setAttributeDouble("scaleX", mTexture.scaleX);
    e.setAttributeDouble("scaleY", mTexture.scaleY);
    parent->appendElement(e);
    return true;
}

bool PropertyFill::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("PropertyFill::load: no element, fill left unchanged");
        return false;
    }
    // Missing colours read as Color(1, 1, 1, 1), not the values a new PropertyFill starts with.
    const Color faint(1, 1, 1, 1);
    mFillType = static_cast<EFillType>(element->getAttributeInt("fillType", 0));
    mGradientType = static_cast<EGradientType>(element->getAttributeInt("gradientType", 0));
    mColor = element->getAttributeColor("color", faint);
    mColor2 = element->getAttributeColor("color2", faint);
    // A missing patternId reads 0, while setTexture uses -1 when it resets the fill.
    mFillPatternId = element->getAttributeInt("patternId", 0);
    mTexture.imageId = static_cast<unsigned int>(element->getAttributeInt("imageId", 0));
    mTexture.offsetX = element->getAttributeDouble("offsetX", 0.0);
    mTexture.offsetY = element->getAttributeDouble("offsetY", 0.0);
    // Missing scales read 0.0, not the 1.0 a new PropertyTexture starts with; load leaves
    // mChangedProp untouched.
    mTexture.scaleX = element->getAttributeDouble("scaleX", 0.0);
    mTexture.scaleY = element->getAttributeDouble("scaleY", 0.0);
    return true;
}

} // namespace Quarn2D
