// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogRotate.h"

#include <utility>

namespace Quarn2D {

namespace {

DialogRotate::Script& script()
{
    static DialogRotate::Script current;
    return current;
}

} // namespace

void DialogRotate::setScript(Script answer)
{
    script() = std::move(answer);
}

double DialogRotate::getAngle(bool& ok)
{
    if (script())
        return script()(ok);
    ok = false;
    return 0.0;
}

} // namespace Quarn2D
