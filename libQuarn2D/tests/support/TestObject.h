// SPDX-License-Identifier: GPL-3.0-or-later
// A minimal concrete object kind for testing the Object base class.
#pragma once

#include "Model/Object.h"

#include <string>

namespace QuarnTest {

class TestObject : public Quarn2D::Object
{
public:
    TestObject() { mPropertyObject.name = "Test " + std::to_string(id()); }

    Quarn2D::Object* clone() const override
    {
        TestObject* copy = new TestObject(*this);
        copy->cloneOwnedLists();
        return copy;
    }
    std::string typeName() const override { return "Test"; }
    // No kind of the library has this value.
    static constexpr int kType = 99;
    int type() const override { return kType; }
    using Quarn2D::Object::calcOutline;
    void calcOutline() override { ++outlines; }
    void resetMatrix() override { ++resets; }

    // Places the box without going through the property records.
    void setBox(double x, double y, double width, double height)
    {
        mPropertyObject.x = x;
        mPropertyObject.y = y;
        mPropertyObject.width = width;
        mPropertyObject.height = height;
    }
    void setMatrix(const glm::mat4& m) { mPropertyObject.matrix = m; }
    bool recalcPending() const { return mRecalc; }
    std::vector<Quarn2D::EditNode>& nodes() { return mEditNodes; }
    std::vector<Quarn2D::PropertyPolygon::Segment>& segmentList() { return mSegments; }

    int outlines = 0;
    int resets = 0;
};

} // namespace QuarnTest
