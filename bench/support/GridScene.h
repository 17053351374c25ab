// SPDX-License-Identifier: GPL-3.0-or-later
// The grid of mixed objects the frame benchmarks draw, free of GL headers so
// that a benchmark without a context can build it too.
#pragma once

#include "Model/Ellipse.h"
#include "Model/Polygon.h"
#include "Model/Rectangle.h"
#include "Model/Text.h"
#include "Resources/FontContainer.h"

#include <string>

namespace QuarnBench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kObjects = 10000;

// Object i of a 100 x 100 grid of 19 x 10 cells covering the window at zoom
// 1, in turn a rectangle (corner radius as given), an ellipse, a filled
// triangle and a text, all with a line 1 wide.
inline Quarn2D::Object* gridObject(int i, double cornerRadius)
{
    using namespace Quarn2D;
    const double x = -kWidth / 2.0 + 9.5 + 19.0 * (i % 100);
    const double y = -kHeight / 2.0 + 5.0 + 10.8 * (i / 100);
    Object* object = nullptr;
    switch (i % 4) {
    case 0: {
        Rectangle* r = new Rectangle;
        PropertyRectangle geometry;
        geometry.width = 15;
        geometry.height = 8;
        geometry.radiusX = cornerRadius;
        geometry.radiusY = cornerRadius;
        r->setPropertyRectangle(geometry);
        object = r;
        break;
    }
    case 1: {
        Ellipse* e = new Ellipse;
        PropertyEllipse geometry = e->propertyEllipse();
        geometry.width = 15;
        geometry.height = 8;
        e->setPropertyEllipse(geometry);
        object = e;
        break;
    }
    case 2: {
        Polygon* p = new Polygon;
        PropertyPolygon geometry;
        for (const glm::vec2& at : {glm::vec2(-7, -4), glm::vec2(0, 4), glm::vec2(7, -4)}) {
            PropertyPolygon::Point point;
            point.position = glm::vec3(at, 0.0f);
            geometry.points.push_back(point);
        }
        geometry.closed = true;
        p->setPropertyPolygon(geometry);
        PropertyFill fill = p->propertyFill();
        fill.setFillType(PropertyFill::FillSolid);
        p->setPropertyFill(fill);
        object = p;
        break;
    }
    default: {
        Text* t = new Text;
        PropertyText text = t->propertyText();
        text.text = std::to_string(i % 1000);
        text.family = "DejaVu Sans";
        text.pointSize = 8;
        t->setPropertyText(text);
        object = t;
        break;
    }
    }
    PropertyLine line = object->propertyLine();
    line.setLineWidth(1.0);
    object->setPropertyLine(line);
    object->moveTo(x, y);
    return object;
}

// The fonts of the build tree, for the texts of the grid.
inline void loadFonts()
{
    Quarn2D::FontContainer::instance().addPath("../fonts/");
    Quarn2D::FontContainer::instance().scanFonts();
}

} // namespace QuarnBench
