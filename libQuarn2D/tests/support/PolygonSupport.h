// SPDX-License-Identifier: GPL-3.0-or-later
// Building polygons from point lists and reading their points back in
// drawing coordinates.
#pragma once

#include "Model/Polygon.h"

#include <glm/vec2.hpp>

#include <vector>

namespace QuarnTest {

using Point = Quarn2D::PropertyPolygon::Point;

inline Point point(float x, float y, int type = 0, glm::vec2 in = {0, 0}, glm::vec2 out = {0, 0})
{
    Point p;
    p.type = type;
    p.position = glm::vec3(x, y, 0.0f);
    p.controlIn = glm::vec3(in, 0.0f);
    p.controlOut = glm::vec3(out, 0.0f);
    return p;
}

// Points given in drawing coordinates; the polygon centres itself on them.
inline void setPoints(Quarn2D::Polygon& polygon, const std::vector<Point>& points, bool closed = false,
                      Quarn2D::PropertyFill::EFillType fill = Quarn2D::PropertyFill::FillNone)
{
    Quarn2D::PropertyFill f = polygon.propertyFill();
    f.setFillType(fill);
    polygon.setPropertyFill(f);
    Quarn2D::PropertyPolygon record;
    record.points = points;
    record.closed = closed;
    polygon.setPropertyPolygon(record);
    Quarn2D::PropertyObject place = polygon.propertyObject();
    place.x = 0.0;
    place.y = 0.0;
    place.setChangedProp(Quarn2D::PropertyObject::ChangedX | Quarn2D::PropertyObject::ChangedY);
    polygon.setPropertyObject(place);
    polygon.calcGeometry();
}

// The point positions in drawing coordinates (centre added; identity matrix).
inline std::vector<glm::vec2> absolutePoints(const Quarn2D::Polygon& polygon)
{
    std::vector<glm::vec2> out;
    for (const Point& p : polygon.propertyPolygon().points)
        out.emplace_back(static_cast<float>(p.position.x + polygon.x()),
                         static_cast<float>(p.position.y + polygon.y()));
    return out;
}

} // namespace QuarnTest
