// SPDX-License-Identifier: GPL-3.0-or-later
#include "Resources/FillPatternContainer.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Quarn2D;

namespace {

// Each pattern row is four mask bytes, joined big-endian so that the row's first byte lands in
// bits 31..24. For example, pattern 1 row 0 is bytes 0x55 0x55 0x55 0x55, which gives 0x55555555.
uint32_t row(unsigned index, int r)
{
    const unsigned char* m = FillPatternContainer::instance().getPattern(index)->mask + 4 * r;
    return uint32_t(m[0]) << 24 | uint32_t(m[1]) << 16 | uint32_t(m[2]) << 8 | m[3];
}

// Column c is bit 31 - c of the row, so column 0 is the most significant bit and column 31 is the
// least.
bool pixel(unsigned index, int r, int c)
{
    return (row(index, r) >> (31 - c)) & 1;
}

// Reverses the 32 bits, which mirrors a row left to right. For example, 0x00000001 becomes
// 0x80000000 and 0x80000003 becomes 0xC0000001.
uint32_t mirrored(uint32_t v)
{
    uint32_t out = 0;
    for (int i = 0; i < 32; ++i)
        out |= ((v >> i) & 1u) << (31 - i);
    return out;
}

} // namespace

TEST(FillPatternTest, RowsMatchTheTable)
{
    struct Case
    {
        unsigned index;
        int row;
        uint32_t value;
    };
    // Each entry names a pattern, a row and the row word that row() is expected to build from it.
    const Case cases[] = {
        {0, 0, 0xFFFFFFFF},  {0, 31, 0xFFFFFFFF},  {1, 0, 0x55555555},  {1, 1, 0xAAAAAAAA},
        {1, 30, 0x55555555}, {2, 1, 0xCCCCCCCC},   {2, 2, 0x33333333},  {3, 3, 0xF0F0F0F0},
        {3, 4, 0x0F0F0F0F},  {4, 7, 0xFF00FF00},   {4, 8, 0x00FF00FF},  {4, 16, 0xFF00FF00},
        {5, 15, 0xFFFF0000}, {5, 16, 0x0000FFFF},  {9, 0, 0x80008000},  {9, 16, 0x80008000},
        {9, 1, 0},           {13, 0, 0xFFFFFFFF},  {13, 31, 0x80000000}, {17, 0, 0x00010001},
        {17, 15, 0x80008000}, {19, 0, 0x00000001}, {19, 31, 0x80000000}, {20, 0, 0x80000003},
        {20, 1, 0x00000007}, {20, 31, 0xC0000001}, {27, 0, 0xC0000001}, {27, 1, 0xE0000000},
        {27, 2, 0x70000000}, {31, 0, 0x80000001},  {31, 16, 0x00018000}, {32, 0, 0xC0000003},
        {40, 0, 0xFFFFFFFF}, {40, 1, 0},           {41, 15, 0xFFFFFFFF}, {41, 16, 0},
        {49, 5, 0x80000000}, {50, 9, 0xFFFF0000},  {53, 1, 0x90909090}, {53, 4, 0},
        {55, 0, 0x0000000F}, {55, 7, 0xF0000000},  {55, 8, 0x0000000F}, {57, 3, 0x80808080},
        {57, 4, 0x40404040}, {59, 0, 0x18001800},  {59, 3, 0x81008100}, {59, 8, 0},
        {59, 16, 0x18001800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.index << " row " << c.row);
        EXPECT_EQ(row(c.index, c.row), c.value);
    }
}

TEST(FillPatternTest, CheckerboardBytesAlternate)
{
    const unsigned char* mask = FillPatternContainer::instance().getPattern(1)->mask;
    // The mask holds 128 bytes, 32 rows of 4. Row i / 4 alternates between 0x55 and 0xAA, which
    // agrees with the table entries for rows 0 and 1 of pattern 1.
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(mask[i], (i / 4) % 2 ? 0xAA : 0x55) << "byte " << i;
}

TEST(FillPatternTest, FamiliesAreMirrorsAndTransposes)
{
    // Opposite diagonals mirror the diagonals, and the steps mirror each other.
    const unsigned Mirrors[][2] = {{14, 21}, {15, 22}, {16, 23}, {17, 24}, {18, 25}, {19, 26},
                                   {20, 27}, {55, 56}, {57, 58}};
    // The two patterns of each pair must agree on every row once the first one's row is
    // bit-reversed.
    for (const auto& pair : Mirrors)
        for (int r = 0; r < 32; ++r)
            ASSERT_EQ(mirrored(row(pair[0], r)), row(pair[1], r)) << pair[0] << " row " << r;

    // Vertical lines and bands are the horizontal ones turned on the diagonal.
    for (unsigned k = 0; k < 9; ++k)
        for (int r = 0; r < 32; ++r)
            for (int c = 0; c < 32; ++c)
                ASSERT_EQ(pixel(33 + k, r, c), pixel(42 + k, c, r)) << 33 + k << " at " << r << "," << c;
}

TEST(FillPatternTest, IndexesAndFallback)
{
    const FillPatternContainer& store = FillPatternContainer::instance();
    const std::vector<FillPattern> all = store.pattern();
    // The store holds exactly 60 patterns. Each pattern's index must equal its position, both in
    // the copied list and through getPattern.
    ASSERT_EQ(all.size(), 60u);
    for (unsigned i = 0; i < 60; ++i) {
        EXPECT_EQ(all[i].index, int(i));
        EXPECT_EQ(store.getPattern(i)->index, int(i));
    }
    // Indexes from 60 upward get pattern 0 back. The test checks this by comparing pointers, not
    // contents.
    EXPECT_EQ(store.getPattern(60), store.getPattern(0));
    EXPECT_EQ(store.getPattern(1000), store.getPattern(0));
}
