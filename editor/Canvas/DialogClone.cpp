// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogClone.h"

#include <utility>

namespace Quarn2D {

namespace {

DialogClone::Script& script()
{
    static DialogClone::Script current;
    return current;
}

} // namespace

void DialogClone::setScript(Script answer)
{
    script() = std::move(answer);
}

CloneValue DialogClone::getClone(bool& ok)
{
    if (script())
        return script()(ok);
    ok = false;
    return CloneValue();
}

} // namespace Quarn2D
