// SPDX-License-Identifier: GPL-3.0-or-later
#include "FillPatternContainer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Quarn2D {

namespace {

// Each pattern is a block of rows repeated down the 32 rows from row 0. A row
// is written in hex with 2, 4 or 8 digits, its width of 8, 16 or 32 pixels,
// and repeats across the 32 columns; "*n" repeats a row n times. The empty
// entries are the 32-row diagonals, computed below.
const char* const Blocks[FillPatternContainer::Count] = {
    "FF",                                                   // 0 solid
    "55 AA",                                                // 1 checkerboards
    "CC CC 33 33",                                          // 2
    "F0*4 0F*4",                                            // 3
    "FF00*8 00FF*8",                                        // 4
    "FFFF0000*16 0000FFFF*16",                              // 5
    "AA 00",                                                // 6 dots
    "88 00 00 00",                                          // 7
    "80 00*7",                                              // 8
    "8000 0000*15",                                         // 9
    "FF 88 88 88",                                          // 10 grids
    "FF 80*7",                                              // 11
    "FFFF 8000*15",                                         // 12
    "FFFFFFFF 80000000*31",                                 // 13
    "11 22 44 88",                                          // 14 diagonals
    "01 02 04 08 10 20 40 80",                              // 15
    "C1 83 07 0E 1C 38 70 E0",                              // 16
    "0001 0002 0004 0008 0010 0020 0040 0080 0100 0200 0400 0800 1000 2000 4000 8000", // 17
    "C001 8003 0007 000E 001C 0038 0070 00E0 01C0 0380 0700 0E00 1C00 3800 7000 E000", // 18
    "",                                                     // 19
    "",                                                     // 20
    "88 44 22 11",                                          // 21 opposite diagonals
    "80 40 20 10 08 04 02 01",                              // 22
    "83 C1 E0 70 38 1C 0E 07",                              // 23
    "8000 4000 2000 1000 0800 0400 0200 0100 0080 0040 0020 0010 0008 0004 0002 0001", // 24
    "8003 C001 E000 7000 3800 1C00 0E00 0700 0380 01C0 00E0 0070 0038 001C 000E 0007", // 25
    "",                                                     // 26
    "",                                                     // 27
    "80 41 22 14 08 14 22 41",                              // 28 crossed diagonals
    "8000 4001 2002 1004 0808 0410 0220 0140 0080 0140 0220 0410 0808 1004 2002 4001", // 29
    "C001 E003 7007 380E 1C1C 0E38 0770 03E0 01C0 03E0 0770 0E38 1C1C 380E 7007 E003", // 30
    "",                                                     // 31
    "",                                                     // 32
    "FF 00",                                                // 33 horizontal lines and bands
    "FF 00*3",                                              // 34
    "FF*2 00*2",                                            // 35
    "FF 00*7",                                              // 36
    "FF*4 00*4",                                            // 37
    "FF 00*15",                                             // 38
    "FF*8 00*8",                                            // 39
    "FF 00*31",                                             // 40
    "FF*16 00*16",                                          // 41
    "AA",                                                   // 42 vertical lines and bands
    "88",                                                   // 43
    "CC",                                                   // 44
    "80",                                                   // 45
    "F0",                                                   // 46
    "8000",                                                 // 47
    "FF00",                                                 // 48
    "80000000",                                             // 49
    "FFFF0000",                                             // 50
    "81 42 24 18",                                          // 51 chevrons
    "88 44 22 11 11 22 44 88",                              // 52 zigzag
    "F0 90 90 F0 00*4",                                     // 53 hollow squares
    "F0*4 00*4",                                            // 54 filled squares
    "0000000F 000000F0 00000F00 0000F000 000F0000 00F00000 0F000000 F0000000", // 55 steps
    "F0000000 0F000000 00F00000 000F0000 0000F000 00000F00 000000F0 0000000F", // 56
    "80*4 40*4 20*4 10*4 08*4 04*4 02*4 01*4",              // 57
    "01*4 02*4 04*4 08*4 10*4 20*4 40*4 80*4",              // 58
    "1800 2400 4200 8100 8100 4200 2400 1800 0000*8",       // 59 diamonds
};

// n &= 31 maps any count, negative ones included, into 0..31, so -1 rotates right by one. Zero is
// returned unchanged because a shift by 32 would be undefined.
uint32_t rotateLeft(uint32_t v, int n)
{
    n &= 31;
    return n == 0 ? v : (v << n) | (v >> (32 - n));
}

// Row r of the patterns whose period is the full 32 rows.
uint32_t diagonalRow(unsigned index, int r)
{
    // Bit 31 of a row is its leftmost pixel. Index 19 starts at the right edge and moves one pixel
    // left per row; 26 starts at the left edge and moves right. Indices 31 and 32 overlay the two
    // directions.
    switch (index) {
    case 19:
        return uint32_t(1) << r;
    case 20:
        // Three pixels wide. r = 0 gives rotateLeft(7, -1) = 0x80000003, wrapping round the edge,
        // and r = 1 gives 0x00000007.
        return rotateLeft(0x00000007u, r - 1);
    case 26:
        return 0x80000000u >> r;
    case 27:
        // r = 0 gives 0xC0000001, r = 1 gives 0xE0000000, and r = 2 rotates right by one to
        // 0x70000000.
        return rotateLeft(0xE0000000u, 1 - r);
    case 31:
        return diagonalRow(19, r) | diagonalRow(26, r);
    // Reached only for index 32. init calls this only for empty Blocks entries, and the recursion
    // passes only 19, 20, 26 and 27.
    default: // 32
        return diagonalRow(20, r) | diagonalRow(27, r);
    }
}

// Widens a block row of 8, 16 or 32 pixels to the full 32 columns.
uint32_t widen(uint32_t value, int bits)
{
    // Multiplying by 0x01010101 copies the byte into all four bytes, so 0xAB becomes 0xABABABAB. A
    // 16-bit row is doubled by a shift instead.
    if (bits == 8)
        return value * 0x01010101u;
    if (bits == 16)
        return value | value << 16;
    return value;
}

// The 32 full-width rows of a block text.
void expandBlock(const char* text, uint32_t rows[32])
{
    // Holds the rows of one period before it is repeated down the pattern; count is how many rows
    // were read.
    uint32_t block[32];
    int count = 0;
    const char* p = text;
    while (*p && count < 32) {
        char* end = nullptr;
        // strtoul stops at the first non-hex character, so the number of digits read gives the row
        // width: 2 digits make 8 bits, 4 make 16 and 8 make 32.
        const uint32_t value = static_cast<uint32_t>(std::strtoul(p, &end, 16));
        const int bits = static_cast<int>(end - p) * 4;
        int repeat = 1;
        // A trailing "*n" is a decimal repeat count, and end moves past it.
        if (*end == '*')
            repeat = static_cast<int>(std::strtol(end + 1, &end, 10));
        // Repeats stop at 32 rows, so anything beyond that in the text is ignored.
        for (int i = 0; i < repeat && count < 32; ++i)
            block[count++] = widen(value, bits);
        p = end;
        while (*p == ' ')
            ++p;
    }
    // The period repeats down from row 0. For example, "AB*3 CD" gives count 4: three rows of
    // ABABABAB, then CDCDCDCD, and row 5 equals row 1.
    for (int r = 0; r < 32; ++r)
        rows[r] = block[r % count];
}

} // namespace

FillPatternContainer& FillPatternContainer::instance()
{
    // A function-local static, built on the first call; C++ runs that construction once even when
    // threads race.
    static FillPatternContainer store;
    return store;
}

FillPatternContainer::FillPatternContainer()
{
    // Every pattern is built here. init is private and called nowhere else, so mPatterns never
    // changes afterwards and pointers from getPattern stay valid.
    init();
}

void FillPatternContainer::init()
{
    // Patterns are appended in index order, so mPatterns[i] holds index i.
    mPatterns.clear();
    for (unsigned index = 0; index < Count; ++index) {
        uint32_t rows[32];
        // An empty block text selects the computed 32-row diagonals.
        if (Blocks[index][0] == '\0') {
            for (int r = 0; r < 32; ++r)
                rows[r] = diagonalRow(index, r);
        } else {
            expandBlock(Blocks[index], rows);
        }
        FillPattern pattern;
        pattern.index = static_cast<int>(index);
        // Byte b of a row takes bits 31 - 8b down to 24 - 8b, so the leftmost pixel lands in the
        // top bit of byte 0. For example, 0xC0000001 becomes the bytes C0 00 00 01.
        for (int r = 0; r < 32; ++r)
            for (int b = 0; b < 4; ++b)
                pattern.mask[4 * r + b] = static_cast<unsigned char>(rows[r] >> (24 - 8 * b));
        mPatterns.push_back(pattern);
    }
}

const FillPattern* FillPatternContainer::getPattern(unsigned index) const
{
    // An index of Count or more falls back to pattern 0 instead of reading past the vector.
    return &mPatterns[index < Count ? index : 0];
}

} // namespace Quarn2D
