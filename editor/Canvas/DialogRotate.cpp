// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogRotate.h"

namespace Quarn2D {

double DialogRotate::getAngle(bool& ok)
{
    ok = false;
    return 0.0;
}

} // namespace Quarn2D
