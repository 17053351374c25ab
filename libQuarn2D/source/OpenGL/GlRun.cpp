// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlRun.h"

namespace Quarn2D {
namespace OpenGL {

void GlRun::extend(uint32_t start, uint32_t n)
{
    if (count == 0)
        first = start;
    count += n;
}

} // namespace OpenGL
} // namespace Quarn2D
