// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogScale.h"

namespace Quarn2D {

double DialogScale::getScale(bool& ok)
{
    ok = false;
    return 100.0;
}

} // namespace Quarn2D
