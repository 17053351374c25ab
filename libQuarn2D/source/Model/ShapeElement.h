// SPDX-License-Identifier: GPL-3.0-or-later
// The file element shared by the drawn kinds (Rectangle, Ellipse, Polygon, Text).
#pragma once

#include "PropertyFill.h"
#include "PropertyLine.h"
#include "PropertyObject.h"
#include "Foundation/XmlElement.h"

#include <string>

namespace Quarn2D {

// The element is named after the kind and holds four records: line, fill,
// the kind's own record (a child of the same name) and the object record.
// The callers check their arguments and print their own diagnostics.
class ShapeElement
{
public:
    // Appends the element to parent and returns a handle on it; the caller owns the handle.
    template <class KindRecord>
    static XmlElement* save(XmlElement& parent, const std::string& kind, const PropertyLine& line,
                            const PropertyFill& fill, const KindRecord& record, const PropertyObject& object)
    {
        XmlElement element(kind);
        line.save(&element);
        fill.save(&element);
        record.save(&element);
        object.save(&element);
        parent.appendElement(element);
        return new XmlElement(element);
    }

    // Reads the records the element holds; other children are passed over
    // and a record that is missing keeps its value.
    template <class KindRecord>
    static void load(const XmlElement& element, const std::string& kind, PropertyLine& line,
                     PropertyFill& fill, KindRecord& record, PropertyObject& object)
    {
        for (XmlElement child = element.firstElement(); child.valid(); child = child.nextElement()) {
            const std::string name = child.name();
            if (name == "LineStyle")
                line.load(&child);
            else if (name == "FillStyle")
                fill.load(&child);
            else if (name == kind)
                record.load(&child);
            else if (name == "Object")
                object.load(&child);
        }
    }
};

} // namespace Quarn2D
