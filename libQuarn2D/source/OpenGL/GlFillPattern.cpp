// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlFillPattern.h"

#include <cstdint>
#include <cstring>

namespace Quarn2D {
namespace OpenGL {

GlFillPattern GlFillPattern::fromFillPattern(const FillPattern& pattern)
{
    GlFillPattern out;
    out.index = pattern.index;
    for (int row = 0; row < 32; ++row) {
        // Each stored row takes four bytes, so row r starts at byte 4r.
        const unsigned char* bytes = pattern.mask + 4 * row;
        uint32_t word = 0;
        for (int column = 0; column < 32; ++column) {
            // Example: a first byte of 0x80 sets only column 0, which becomes bit 0 of the word.
            const uint32_t bit = (bytes[column / 8] >> (7 - column % 8)) & 1u;
            word |= bit << column;
        }
        // Stored row 0, the top row, lands in rows[31], and row 31 lands in rows[0].
        out.rows[31 - row] = static_cast<int>(word);
    }
    return out;
}

void GlFillPattern::assign(const FillPattern& pattern)
{
    // The cached source is compared by index and by every mask byte; the first call always
    // converts, since mAssigned starts false.
    if (mAssigned && mSource.index == pattern.index &&
        std::memcmp(mSource.mask, pattern.mask, sizeof pattern.mask) == 0)
        return;
    const GlFillPattern converted = fromFillPattern(pattern);
    index = converted.index;
    std::memcpy(rows, converted.rows, sizeof rows);
    // The source is kept as given, so the next call compares against it and not against the
    // converted rows.
    mSource = pattern;
    mAssigned = true;
}

} // namespace OpenGL
} // namespace Quarn2D
