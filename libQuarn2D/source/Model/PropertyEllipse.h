// SPDX-License-Identifier: GPL-3.0-or-later
// Geometry of an ellipse or ring segment.
#pragma once

namespace Quarn2D {

class XmlElement;

class PropertyEllipse
{
public:
    // Bits of the changed-field mask.
    enum EChanged : unsigned int {
        ChangedWidth = 0x1,
        ChangedHeight = 0x2,
        ChangedWidthInner = 0x4,
        ChangedHeightInner = 0x8,
        ChangedA1 = 0x10,
        ChangedA2 = 0x20
    };

    PropertyEllipse() = default;

    unsigned int changedProp() const { return mChangedProp; }
    void setChangedProp(unsigned int mask) { mChangedProp = mask; }

    // Appends an "Ellipse" element to parent; false without a parent.
    bool save(XmlElement* parent) const;
    // Reads the attributes of element; missing ones read 0.
    bool load(XmlElement* element);

    double width = 10.0;
    double height = 10.0;
    // Inner size of a ring; 0 for a full ellipse.
    double widthInner = 0.0;
    double heightInner = 0.0;
    // Start and end angle of the drawn segment, in degrees.
    double a1 = 0.0;
    double a2 = 360.0;
    // The angles kept while a view runs; never written to files.
    double a1Saved = 0.0;
    double a2Saved = 0.0;

private:
    unsigned int mChangedProp = 0xFFFFFFFFu;
};

} // namespace Quarn2D
