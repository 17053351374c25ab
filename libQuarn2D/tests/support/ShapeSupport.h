// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by the tests of the drawn kinds: creation events, list
// checks and the file round trip of the records every kind stores.
#pragma once

#include "Foundation/GlmxVertex3.h"
#include "Model/Object.h"
#include "Model/TEvent.h"
#include "Foundation/XmlDocument.h"
#include "Foundation/XmlElement.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace QuarnTest {

inline Quarn2D::TEvent event(int type, double x, double y, bool shift = false, bool control = false)
{
    Quarn2D::TEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.shift = shift ? 1 : 0;
    e.control = control ? 1 : 0;
    return e;
}

inline bool allFinite(const std::vector<glmx::vertex3>& list)
{
    for (const glmx::vertex3& v : list)
        if (!std::isfinite(v.vertex.x) || !std::isfinite(v.vertex.y) || !std::isfinite(v.uv.x) ||
            !std::isfinite(v.uv.y) || !std::isfinite(v.position))
            return false;
    return true;
}

// Gives the object the records the round trip checks besides its own: fill
// colour (10, 20, 30, 40), the name, the position (-12.5, 7.125) and a
// rotation of 0.5 radians; then updates the box.
inline void setRoundTripRecords(Quarn2D::Object& object, const std::string& name)
{
    using namespace Quarn2D;
    PropertyFill fill;
    fill.setColor(Color(10, 20, 30, 40));
    object.setPropertyFill(fill);
    PropertyObject record = object.propertyObject();
    record.name = name;
    record.x = -12.5;
    record.y = 7.125;
    record.matrix = glm::rotate(glm::mat4(1.0f), 0.5f, glm::vec3(0, 0, 1));
    record.setChangedProp(PropertyObject::ChangedName | PropertyObject::ChangedX |
                          PropertyObject::ChangedY | PropertyObject::ChangedMatrix);
    object.setPropertyObject(record);
    object.calcOutline();
}

// Saves the object under a view root, checks the element's name and the
// order of its children, writes the document out, reads it back and loads
// the element into back. Wrap the call in ASSERT_NO_FATAL_FAILURE.
inline void saveAndLoad(Quarn2D::Object& object, const std::string& kind, Quarn2D::Object& back)
{
    using namespace Quarn2D;
    XmlDocument out;
    XmlElement root("View");
    out.appendElement(root);
    std::unique_ptr<XmlElement> saved(object.save(&root));
    ASSERT_TRUE(saved && saved->valid());
    EXPECT_EQ(saved->name(), kind);
    std::vector<std::string> order;
    for (XmlElement c = saved->firstElement(); c.valid(); c = c.nextElement())
        order.push_back(c.name());
    EXPECT_EQ(order, (std::vector<std::string>{"LineStyle", "FillStyle", kind, "Object"}));
    std::string text;
    ASSERT_TRUE(out.writeToBuffer(text));

    XmlDocument in;
    ASSERT_TRUE(in.readFromBuffer(text));
    XmlElement element = in.root().firstElement();
    back.load(&element);
}

// The records setRoundTripRecords gave came back, and loading rebuilt the
// box from the loaded records.
inline void expectRoundTripRecords(const Quarn2D::Object& back, const Quarn2D::Object& original,
                                   const std::string& name)
{
    using namespace Quarn2D;
    EXPECT_TRUE(back.propertyFill().color() == Color(10, 20, 30, 40));
    EXPECT_EQ(back.propertyObject().name, name);
    EXPECT_DOUBLE_EQ(back.x(), -12.5);
    EXPECT_DOUBLE_EQ(back.y(), 7.125);
    for (int c = 0; c < 2; ++c)
        for (int row = 0; row < 2; ++row)
            EXPECT_NEAR(back.matrix()[c][row], original.matrix()[c][row], 1e-5);
    EXPECT_NEAR(back.width(), original.width(), 1e-2);
    EXPECT_NEAR(back.height(), original.height(), 1e-2);
}

} // namespace QuarnTest
