// SPDX-License-Identifier: GPL-3.0-or-later
// Name, place, box, mask flag and own transform of a drawing object.
#pragma once

#include <glm/mat4x4.hpp>

#include <string>

namespace Quarn2D {

class XmlElement;

class PropertyObject
{
public:
    // Bits of the changed-field mask.
    enum EChanged : unsigned int {
        ChangedX = 0x1,
        ChangedY = 0x2,
        ChangedZ = 0x4,
        ChangedWidth = 0x8,
        ChangedHeight = 0x10,
        ChangedMask = 0x20,
        ChangedName = 0x40,
        ChangedMatrix = 0x80
    };

    PropertyObject() = default;

    unsigned int changedProp() const { return mChangedProp; }
    void setChangedProp(unsigned int mask) { mChangedProp = mask; }

    // Appends an "Object" element to parent (without the box); false without a parent.
    bool save(XmlElement* parent) const;
    // Reads the attributes of element; the box is left to the object kind.
    bool load(XmlElement* element);

    std::string name = "NoName";
    // Centre of the object's box, and its Z position.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Box size, kept up to date by the object kinds.
    double width = 0.0;
    double height = 0.0;
    // Marks the object as a mask shape for the renderer.
    bool mask = false;
    // Rotation, shear and scaling accumulated by editing; column-major.
    glm::mat4 matrix{1.0f};

private:
    unsigned int mChangedProp = 0xFFFFFFFFu;
};

} // namespace Quarn2D
