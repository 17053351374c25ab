// SPDX-License-Identifier: GPL-3.0-or-later
// Fill style of a drawing object: solid, gradient, pattern or image texture.
#pragma once

#include "Foundation/Color.h"
#include "PropertyTexture.h"

namespace Quarn2D {

class XmlElement;

class PropertyFill
{
public:
    enum EFillType : int { FillNone = 0, FillSolid = 1 };
    enum EGradientType : int {
        GradientNone = 0,
        GradientHorizontal = 1,
        GradientVertical = 2,
        GradientDiagonal1 = 3,
        GradientDiagonal2 = 4,
        GradientRadial = 5
    };

    // Bits of the changed-field mask.
    enum EChanged : unsigned int {
        ChangedFillType = 0x1,
        ChangedGradientType = 0x2,
        ChangedColor = 0x4,
        ChangedColor2 = 0x8,
        ChangedFillPatternId = 0x10,
        ChangedImageId = 0x20,
        ChangedOffsetX = 0x40,
        ChangedOffsetY = 0x80,
        ChangedScaleX = 0x100,
        ChangedScaleY = 0x200
    };

    PropertyFill() = default;

    unsigned int changedProp() const { return mChangedProp; }
    void setChangedProp(unsigned int mask) { mChangedProp = mask; }

    EFillType fillType() const { return mFillType; }
    void setFillType(EFillType type) { mFillType = type; }
    EGradientType gradientType() const { return mGradientType; }
    void setGradientType(const EGradientType& type) { mGradientType = type; }
    const Color& color() const { return mColor; }
    void setColor(const Color& color) { mColor = color; }
    const Color& color2() const { return mColor2; }
    void setColor2(const Color& color) { mColor2 = color; }
    int fillPatternId() const { return mFillPatternId; }
    void setFillPatternId(int id) { mFillPatternId = id; }
    const PropertyTexture& texture() const { return mTexture; }
    // A first image turns the fill plain white so the image shows in its own colours.
    void setTexture(const PropertyTexture& texture);

    // Appends a "FillStyle" element to parent; false without a parent.
    bool save(XmlElement* parent) const;
    // Reads the attributes of element; missing ones take the reader defaults.
    bool load(XmlElement* element);

private:
    unsigned int mChangedProp = 0xFFFFFFFFu;
    EFillType mFillType = FillSolid;
    EGradientType mGradientType = GradientNone;
    Color mColor{0, 0, 255, 255};
    Color mColor2{0, 255, 255, 255};
    int mFillPatternId = 0;
    PropertyTexture mTexture;
};

} // namespace Quarn2D
