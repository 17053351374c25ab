// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/UnionBox.h"
#include "support/TestObject.h"

#include <gtest/gtest.h>

using namespace Quarn2D;
using QuarnTest::TestObject;

namespace {

// x and y are the box centre and width and height its full extent, so (4, 2, 4, 2) spans 2..6 by
// 1..3.
SmartPtr<Object> box(double x, double y, double width, double height, bool selected)
{
    TestObject* o = new TestObject;
    o->setBox(x, y, width, height);
    o->setSelected(selected);
    return SmartPtr<Object>(o);
}

} // namespace

TEST(UnionBoxTest, UnitesTheBoxesOfAllOrOfTheSelectedObjects)
{
    PtrList<Object> list;
    double x0 = 9, x1 = 9, y0 = 9, y1 = 9;
    // An empty list gives false and writes zero into all four outputs, replacing the 9s.
    EXPECT_FALSE(unionBox(list, false, x0, x1, y0, y1));
    EXPECT_EQ(x0, 0.0);
    EXPECT_EQ(x1, 0.0);
    EXPECT_EQ(y0, 0.0);
    EXPECT_EQ(y1, 0.0);

    // Boxes 2..6 x 1..3, -10..-6 x -1..5 and 20..30 x 20..30 (the last selected).
    list.append(box(4, 2, 4, 2, false));
    list.append(box(-8, 2, 4, 6, false));
    list.append(box(25, 25, 10, 10, true));
    ASSERT_TRUE(unionBox(list, false, x0, x1, y0, y1));
    EXPECT_EQ(x0, -10.0);
    EXPECT_EQ(x1, 30.0);
    EXPECT_EQ(y0, -1.0);
    EXPECT_EQ(y1, 30.0);

    // With the selected-only flag, only the third box counts.
    ASSERT_TRUE(unionBox(list, true, x0, x1, y0, y1));
    EXPECT_EQ(x0, 20.0);
    EXPECT_EQ(x1, 30.0);
    EXPECT_EQ(y0, 20.0);
    EXPECT_EQ(y1, 30.0);

    list.back()->setSelected(false);
    // When nothing is selected, the result is false and the outputs are zeroed again, so x1 drops
    // from 30 to 0.
    EXPECT_FALSE(unionBox(list, true, x0, x1, y0, y1));
    EXPECT_EQ(x1, 0.0);
}
