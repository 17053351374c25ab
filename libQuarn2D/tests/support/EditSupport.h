// SPDX-License-Identifier: GPL-3.0-or-later
// Small builders and probes for the tests of the view's editing commands.
#pragma once

#include "Model/Group.h"
#include "Foundation/Observer.h"
#include "Model/Rectangle.h"
#include "View/View.h"
#include "TestObject.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace QuarnTest {

struct Recorder : Quarn2D::Observer
{
    void update(Quarn2D::Model*, int code) override { codes.push_back(code); }
    int count(int code) const
    {
        return static_cast<int>(std::count(codes.begin(), codes.end(), code));
    }
    std::vector<int> codes;
};

// A box of the base object: its size does not follow its matrix.
inline Quarn2D::SmartPtr<Quarn2D::Object> box(const std::string& name, double x, double y,
                                              double width = 10.0, double height = 10.0)
{
    TestObject* object = new TestObject;
    object->setBox(x, y, width, height);
    Quarn2D::PropertyObject record;
    record.name = name;
    record.setChangedProp(Quarn2D::PropertyObject::ChangedName);
    object->setPropertyObject(record);
    return Quarn2D::SmartPtr<Quarn2D::Object>(object);
}

// A rectangle without a line, centred at (x, y).
inline Quarn2D::SmartPtr<Quarn2D::Object> rectangle(const std::string& name, double x, double y,
                                                    double width, double height)
{
    Quarn2D::Rectangle* r = new Quarn2D::Rectangle;
    Quarn2D::PropertyLine line;
    line.setLineType(Quarn2D::PropertyLine::LineNone);
    r->setPropertyLine(line);
    Quarn2D::PropertyRectangle size;
    size.width = width;
    size.height = height;
    r->setPropertyRectangle(size);
    Quarn2D::PropertyObject place;
    place.name = name;
    place.x = x;
    place.y = y;
    place.setChangedProp(Quarn2D::PropertyObject::ChangedName | Quarn2D::PropertyObject::ChangedX |
                         Quarn2D::PropertyObject::ChangedY);
    r->setPropertyObject(place);
    r->calcVertexList();
    return Quarn2D::SmartPtr<Quarn2D::Object>(r);
}

// A group at (x, y) holding the children as given (relative to it).
inline Quarn2D::SmartPtr<Quarn2D::Object> group(const std::string& name, double x, double y,
                                                std::vector<Quarn2D::SmartPtr<Quarn2D::Object>> children)
{
    Quarn2D::SmartPtr<Quarn2D::Object> g(new Quarn2D::Group);
    Quarn2D::PropertyObject record;
    record.name = name;
    record.x = x;
    record.y = y;
    record.setChangedProp(Quarn2D::PropertyObject::ChangedName | Quarn2D::PropertyObject::ChangedX |
                          Quarn2D::PropertyObject::ChangedY);
    g->setPropertyObject(record);
    for (Quarn2D::SmartPtr<Quarn2D::Object>& child : children)
        g->objects().append(child);
    return g;
}

inline std::string nameOf(const Quarn2D::SmartPtr<Quarn2D::Object>& object)
{
    return object->propertyObject().name;
}

// The names of a list in order, joined by commas.
inline std::string names(const Quarn2D::PtrList<Quarn2D::Object>& list)
{
    std::string out;
    for (const Quarn2D::SmartPtr<Quarn2D::Object>& object : list)
        out += (out.empty() ? "" : ",") + nameOf(object);
    return out;
}

// The first object of that name in pre-order; empty when none.
inline Quarn2D::SmartPtr<Quarn2D::Object> byName(Quarn2D::PtrList<Quarn2D::Object>& list,
                                                 const std::string& name)
{
    for (Quarn2D::SmartPtr<Quarn2D::Object>& object : list) {
        if (nameOf(object) == name)
            return object;
        Quarn2D::SmartPtr<Quarn2D::Object> below = byName(object->objects(), name);
        if (!below.isNull())
            return below;
    }
    return Quarn2D::SmartPtr<Quarn2D::Object>();
}

// A view holding boxes named by the letters, at x 0, 20, 40 ...; the named
// ones are selected in the order given, with the handles around them.
struct Letters
{
    explicit Letters(const std::string& letters, const std::string& selected = std::string())
    {
        double x = 0.0;
        for (char c : letters) {
            view.objects().append(box(std::string(1, c), x, 0.0));
            x += 20.0;
        }
        int order = 0;
        for (char c : selected)
            at(c)->setSelected(true, order++);
        view.calcSticky();
    }
    Quarn2D::SmartPtr<Quarn2D::Object> at(char c) { return byName(view.objects(), std::string(1, c)); }
    std::string order() const { return names(const_cast<Quarn2D::View&>(view).objects()); }

    Quarn2D::View view;
};

} // namespace QuarnTest
