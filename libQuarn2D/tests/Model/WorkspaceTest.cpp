// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model/Helper.h"
#include "Model/Workspace.h"

#include <gtest/gtest.h>

using namespace Quarn2D;

TEST(WorkspaceTest, Defaults)
{
    const Workspace w;
    EXPECT_EQ(w.x(), 0);
    EXPECT_EQ(w.y(), 0);
    EXPECT_EQ(w.width(), 300);
    EXPECT_EQ(w.height(), 300);
    EXPECT_EQ(w.backgroundColor().name(), "#ff000000");
    EXPECT_TRUE(w.showWorkspace());
    EXPECT_TRUE(w.showRuler());
    EXPECT_TRUE(w.showHelper());
    EXPECT_TRUE(w.gridOn());
    EXPECT_FALSE(w.alignGrid());
    EXPECT_FALSE(w.alignHelper());
    EXPECT_FALSE(w.alignObject());
    EXPECT_EQ(w.snapSpace(), 10);
    EXPECT_EQ(w.gridType(), Workspace::EGridLines);
    // This pins the enum's numeric value, not just its name.
    EXPECT_EQ(int(Workspace::EGridLines), 1);
    EXPECT_EQ(w.gridSpace(), 100);
    EXPECT_EQ(w.subGrids(), 5);
    EXPECT_EQ(w.gridColor1().name(), "#ffff0000");
    EXPECT_EQ(w.gridColor2().name(), "#ffffff00");
    EXPECT_EQ(w.gridSizeThickness1(), 2);
    EXPECT_EQ(w.gridSizeThickness2(), 1);
}

TEST(WorkspaceTest, NegativeExtentMovesTheEdge)
{
    Workspace w;
    // A negative width moves the left edge back and keeps the right one: x 100 with width -50
    // spans 50..100, i.e. x 50 and width 50. Repeating from x 50 gives 0..50.
    w.setX(100);
    w.setWidth(-50);
    EXPECT_EQ(w.x(), 50);
    EXPECT_EQ(w.width(), 50);
    w.setWidth(-50);
    EXPECT_EQ(w.x(), 0);
    EXPECT_EQ(w.width(), 50);
    // A zero width leaves x where it is.
    w.setWidth(0);
    EXPECT_EQ(w.x(), 0);
    EXPECT_EQ(w.width(), 0);

    w.setY(0);
    // The same rule holds for height: y 0 with height -300 becomes y -300 and height 300, while a
    // positive 20 keeps y.
    w.setHeight(-300);
    EXPECT_EQ(w.y(), -300);
    EXPECT_EQ(w.height(), 300);
    w.setHeight(20);
    EXPECT_EQ(w.y(), -300);
    EXPECT_EQ(w.height(), 20);
}

TEST(HelperTest, IdsAreConsecutiveAndCopiesKeepThem)
{
    // Each construction takes the next id, while copying and assigning carry the id over without
    // taking one. That is why the next new Helper gets b.id + 1.
    const Helper a;
    const Helper b(Helper::EVertical, 42.5f);
    EXPECT_EQ(b.id, a.id + 1);
    EXPECT_EQ(a.type, Helper::EHorizontal);
    EXPECT_EQ(a.position, 0.0f);
    EXPECT_EQ(int(b.type), 1);
    EXPECT_EQ(b.position, 42.5f);
    EXPECT_FALSE(b.flag);

    Helper copy = b;
    EXPECT_EQ(copy.id, b.id);
    copy = a;
    EXPECT_EQ(copy.id, a.id);
    EXPECT_EQ(Helper().id, b.id + 1);
}
