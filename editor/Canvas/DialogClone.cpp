// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogClone.h"

namespace Quarn2D {

CloneValue DialogClone::getClone(bool& ok)
{
    ok = false;
    return CloneValue();
}

} // namespace Quarn2D
