// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry of a rectangle: size and corner radii.
#pragma once

namespace Quarn2D {

class XmlElement;

class PropertyRectangle
{
public:
    // Bits of the changed-field mask.
    enum EChanged : unsigned int { ChangedWidth = 0x1, ChangedHeight = 0x2, ChangedRadiusX = 0x4, ChangedRadiusY = 0x8 };

    PropertyRectangle() = default;

    unsigned int changedProp() const { return mChangedProp; }
    void setChangedProp(unsigned int mask) { mChangedProp = mask; }

    // Appends a "Rectangle" element to parent; false without a parent.
    bool save(XmlElement* parent) const;
    // Reads the attributes of element; missing ones read 0.
    bool load(XmlElement* element);

    double width = 10.0;
    double height = 10.0;
    double radiusX = 0.0;
    double radiusY = 0.0;

private:
    unsigned int mChangedProp = 0xFFFFFFFFu;
};

} // namespace Quarn2D
