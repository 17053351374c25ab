// SPDX-License-Identifier: GPL-3.0-or-later
#include "Foundation/Color.h"

#include <gtest/gtest.h>

TEST(ColorTest, NameWritesAlphaFirst)
{
    // name writes "#" followed by alpha, red, green and blue in hex. The default colour is opaque
    // white, and a three-argument colour gets alpha 255.
    EXPECT_EQ(Color().name(), "#ffffffff");
    EXPECT_EQ(Color(1, 2, 3, 4).name(), "#04010203");
    EXPECT_EQ(Color(1, 2, 3).name(), "#ff010203");
    Color none(1, 2, 3, 4);
    // The none flag shows up in neither the name nor equality.
    none.setNone(true);
    EXPECT_EQ(none.name(), "#04010203");
    EXPECT_EQ(none, Color(1, 2, 3, 4));
}

TEST(ColorTest, EqualityComparesTruncatedComponents)
{
    Color a, b;
    // 254.2 and 254.9 both truncate to 254, while 253.9 truncates to 253.
    a.red = 254.2f;
    b.red = 254.9f;
    EXPECT_EQ(a, b);
    b.red = 253.9f;
    EXPECT_NE(a, b);
}

TEST(ColorTest, ByteSettersWrapTheOtherComponents)
{
    Color c;
    c.red = 300.0f;
    c.blue = 12.75f;
    // Setting one byte rewrites the other components as wrapped whole bytes: 300 becomes 44 (300 -
    // 256) and 12.75 becomes 12.
    c.setGreen(7);
    EXPECT_EQ(c.red, 44.0f);
    EXPECT_EQ(c.green, 7.0f);
    EXPECT_EQ(c.blue, 12.0f);
    // 0.5 × 255 = 127.5, which truncates to 127; 51 / 255 gives 0.2.
    c.setAlphaf(0.5f);
    EXPECT_EQ(c.a(), 127);
    EXPECT_FLOAT_EQ(Color(255, 0, 0, 51).af(), 0.2f);
}

TEST(ColorTest, IndexOutsideRangeIsRed)
{
    Color c(10, 20, 30, 40);
    EXPECT_EQ(c[1], 20.0f);
    EXPECT_EQ(c[3], 40.0f);
    // Any index outside 0 to 3 returns red.
    EXPECT_EQ(&c[7], &c.red);
    EXPECT_EQ(&c[-1], &c.red);
}

TEST(ColorTest, ArithmeticIsUnclampedAndBlendsInWholeSteps)
{
    const Color low(10, 20, 30, 40);
    const Color high(200, 100, 0, 255);
    const Color diff = low - high;
    EXPECT_EQ(diff.r(), -190);
    // Differences stay negative, and name prints each component as unpadded hex of its integer, so
    // blue 30 shows as "1e".
    EXPECT_EQ(diff.name(), "#ffffff29ffffff42ffffffb01e");
    const Color sum = high + high;
    EXPECT_EQ(sum.r(), 400);
    Color none = high;
    none.setNone(true);
    // Scaling drops the none flag.
    EXPECT_FALSE((none * 1.0).none());
    // Blend from low toward high by 0.5.
    const Color mid = low + ((high - low) * 0.5);
    EXPECT_EQ(mid.r(), 105);
    EXPECT_EQ(mid.g(), 60);
    EXPECT_EQ(mid.b(), 15);
    EXPECT_EQ(mid.a(), 147);
}
