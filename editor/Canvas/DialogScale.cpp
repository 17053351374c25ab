// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogScale.h"

#include <utility>

namespace Quarn2D {

namespace {

DialogScale::Script& script()
{
    static DialogScale::Script current;
    return current;
}

} // namespace

void DialogScale::setScript(Script answer)
{
    script() = std::move(answer);
}

double DialogScale::getScale(bool& ok)
{
    if (script())
        return script()(ok);
    ok = false;
    return 100.0;
}

} // namespace Quarn2D
