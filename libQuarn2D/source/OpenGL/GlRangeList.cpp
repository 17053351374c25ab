// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlRangeList.h"

namespace Quarn2D {
namespace OpenGL {

void GlRangeList::append(GlIndexRange range)
{
    if (total == 0)
        first = range.offset;
    total += range.count;
    objects.push_back(range);
}

} // namespace OpenGL
} // namespace Quarn2D
