// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlFillPattern.h"

#include <cstdint>

namespace Quarn2D {
namespace OpenGL {

GlFillPattern GlFillPattern::fromFillPattern(const FillPattern& pattern)
{
    GlFillPattern out;
    out.index = pattern.index;
    for (int row = 0; row < 32; ++row) {
        const unsigned char* bytes = pattern.mask + 4 * row;
        uint32_t word = 0;
        for (int column = 0; column < 32; ++column) {
            const uint32_t bit = (bytes[column / 8] >> (7 - column % 8)) & 1u;
            word |= bit << column;
        }
        out.rows[31 - row] = static_cast<int>(word);
    }
    return out;
}

} // namespace OpenGL
} // namespace Quarn2D
