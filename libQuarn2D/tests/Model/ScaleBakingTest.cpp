// SPDX-License-Identifier: GPL-3.0-or-later
// The gestures of the kinds that fold their matrix scale into their record.
#include "Model/Ellipse.h"
#include "Model/Rectangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace Quarn2D;

namespace {

struct Kind
{
    const char* name;
    std::function<Object*()> make;
    // The record's size along the object's own y axis.
    std::function<double(const Object&)> recordHeight;
};

const Kind kKinds[] = {
    {"Rectangle", [] { return new Rectangle; },
     [](const Object& o) { return o.propertyRectangle().height; }},
    {"Ellipse", [] { return new Ellipse; }, [](const Object& o) { return o.propertyEllipse().height; }},
};

// A 100 x 50 object centred on the origin, drawn as the editor draws it. No
// line: its width is not scaled with the record, so it would change the box.
std::unique_ptr<Object> drawn(const Kind& kind)
{
    std::unique_ptr<Object> o(kind.make());
    PropertyLine line;
    line.setLineType(PropertyLine::LineNone);
    o->setPropertyLine(line);
    TEvent e;
    o->create(e);
    e.type = 3;
    e.x = 50;
    e.y = 25;
    e.shift = 1;
    o->create(e);
    e.type = 2;
    o->create(e);
    return o;
}

double columnLength(const glm::mat4& m, int c)
{
    return std::hypot(m[c][0], m[c][1]);
}

} // namespace

TEST(ScaleBakingTest, ShearGestureFoldsTheScaleAtReleaseAndKeepsTheBox)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<Object> o = drawn(kind);
        ASSERT_NEAR(kind.recordHeight(*o), 50.0, 1e-9);

        // Top handle dragged 20 to the right about the bottom one: the y axis
        // leans to (0.8, 1).
        glm::vec3 h[10];
        h[2] = {0, 25, 0};
        h[6] = {0, -25, 0};
        o->editRotateShear(0, 2, h, 0, 25, false, false);
        o->editRotateShear(1, 2, h, 20, 25, false, false);
        EXPECT_NEAR(o->matrix()[1][0], 0.8f, 1e-6);
        EXPECT_NEAR(kind.recordHeight(*o), 50.0, 1e-9) << "the drag keeps the scale in the matrix";
        const double width = o->width();
        const double height = o->height();
        EXPECT_GT(width, 100.5) << "the box follows the drag";

        o->editRotateShear(2, 2, h, 20, 25, false, false);
        EXPECT_NEAR(columnLength(o->matrix(), 1), 1.0, 1e-6);
        EXPECT_NEAR(kind.recordHeight(*o), 50.0 * std::sqrt(1.64), 1e-4);
        EXPECT_NEAR(o->width(), width, 1e-3) << "the release must not move what is drawn";
        EXPECT_NEAR(o->height(), height, 1e-3);
    }
}
