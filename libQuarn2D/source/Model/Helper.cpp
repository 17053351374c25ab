// SPDX-License-Identifier: GPL-3.0-or-later
#include "Helper.h"

namespace Quarn2D {

// Ids start at 1, and each construction takes the next one; a copy keeps its source's id.
uint32_t Helper::mIdCount = 1;

Helper::Helper() : id(mIdCount++), position(0), flag(false), type(EHorizontal) {}

Helper::Helper(EHelperType type, float position)
    : id(mIdCount++), position(position), flag(false), type(type)
{
}

} // namespace Quarn2D
