// SPDX-License-Identifier: GPL-3.0-or-later
// The nodes of a polygon, polyline or spline and whether it is closed.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Quarn2D {

class XmlElement;

class PropertyPolygon
{
public:
    // One node with its Bezier handles, stored relative to the node.
    struct Point
    {
        int type = 0;
        glm::vec3 controlIn{0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f, 0.0f, 0.0f};
        glm::vec3 controlOut{0.0f, 0.0f, 0.0f};
    };

    // The samples between two consecutive nodes, pickable in the editor.
    struct Segment
    {
        bool hover = false;
        bool selected = false;
        std::vector<glm::vec2> points;
    };

    // Bits of the changed-field mask; the record is always applied whole.
    enum EChanged : unsigned int { ChangedClosed = 0x1 };

    PropertyPolygon() = default;

    unsigned int changedProp() const { return mChangedProp; }
    void setChangedProp(unsigned int mask) { mChangedProp = mask; }

    // Appends a "Polygon" element with its "Points" to parent; false without a parent.
    bool save(XmlElement* parent) const;
    // Replaces the points by those of every "Points" child, in document order.
    bool load(XmlElement* element);

    std::vector<Point> points;
    // The points kept while a view runs; never written to files.
    std::vector<Point> pointsSaved;
    bool closed = false;

private:
    unsigned int mChangedProp = 0xFFFFFFFFu;
};

} // namespace Quarn2D
