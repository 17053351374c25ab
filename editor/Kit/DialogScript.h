// SPDX-License-Identifier: GPL-3.0-or-later
// The answer of a modal value dialog: while a script is set it answers in
// place of the dialog (tests of the commands run no modal loop), otherwise
// the dialog runs and the value it kept is the answer.
#pragma once

#include <functional>
#include <utility>

namespace Quarn2D {

template <typename Value>
class DialogScript
{
public:
    using Script = std::function<Value(bool& ok)>;

    // An empty script gives the dialog back.
    void set(Script script) { mScript = std::move(script); }

    // ok is false and the answer `cancelled` when the dialog was cancelled.
    template <typename Dialog>
    Value ask(bool& ok, const Value& kept, const Value& cancelled) const
    {
        if (mScript)
            return mScript(ok);
        Dialog dialog(nullptr);
        ok = dialog.exec() != 0;
        return ok ? kept : cancelled;
    }

private:
    Script mScript;
};

} // namespace Quarn2D
