// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertyPolygon.h"

#include "Foundation/Message.h"
#include "Foundation/XmlElement.h"

namespace Quarn2D {

bool PropertyPolygon::save(XmlElement* parent) const
{
    if (!parent || !parent->valid()) {
        logMsg("PropertyPolygon::save: no parent element, nothing written");
        return false;
    }
    XmlElement e("Polygon");
    e.setAttributeBool("closed", closed);
    // All nodes go under a single "Points" child. Only x and y of each vector are written, so z is
    // dropped.
    XmlElement list("Points");
    for (const Point& p : points) {
        XmlElement node("Point");
        node.setAttributeInt("type", p.type);
        node.setAttributeDouble("x", p.position.x);
        node.setAttributeDouble("y", p.position.y);
        node.setAttributeDouble("cix", p.controlIn.x);
        node.setAttributeDouble("ciy", p.controlIn.y);
        node.setAttributeDouble("cox", p.controlOut.x);
        node.setAttributeDouble("coy", p.controlOut.y);
        list.appendElement(node);
    }
    e.appendElement(list);
    parent->appendElement(e);
    return true;
}

bool PropertyPolygon::load(XmlElement* element)
{
    if (!element || !element->valid()) {
        logMsg("PropertyPolygon::load: no element, polygon left unchanged");
        return false;
    }
    // Points are cleared before any child is read. An element without a "Points" child therefore
    // loads an empty polygon, and pointsSaved is never touched.
    points.clear();
    closed = element->getAttributeBool("closed", false);
    // Children with other names, and nodes that are not "Point", are skipped without a message.
    for (XmlElement list = element->firstElement(); list.valid(); list = list.nextElement()) {
        if (list.name() != "Points")
            continue;
        for (XmlElement node = list.firstElement(); node.valid(); node = node.nextElement()) {
            if (node.name() != "Point")
                continue;
            Point p;
            p.type = node.getAttributeInt("type", 0);
            // Stored doubles are narrowed to float and z is set to 0. A save followed by a load
            // therefore keeps x and y only to float precision.
            p.position = glm::vec3(node.getAttributeDouble("x", 0.0), node.getAttributeDouble("y", 0.0), 0.0f);
            p.controlIn = glm::vec3(node.getAttributeDouble("cix", 0.0), node.getAttributeDouble("ciy", 0.0), 0.0f);
            p.controlOut = glm::vec3(node.getAttributeDouble("cox", 0.0), node.getAttributeDouble("coy", 0.0), 0.0f);
            points.push_back(p);
        }
    }
    return true;
}

} // namespace Quarn2D
