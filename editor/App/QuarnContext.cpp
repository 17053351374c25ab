// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuarnContext.h"

#include "DialogMain.h"
#include "Quarn.h"

namespace Quarn2D {

// Static, so one override serves every QuarnContext until it is set back to null.
View* QuarnContext::mpViewOverride = nullptr;

QuarnContext::QuarnContext() = default;

void QuarnContext::setViewOverride(View* view)
{
    mpViewOverride = view;
}

View* QuarnContext::currentView() const
{
    if (mpViewOverride)
        return mpViewOverride;
    // Both the instance (null before init finishes) and its main window may be missing; either
    // gives a null view.
    const Quarn* quarn = Quarn::instance();
    DialogMain* dialogMain = quarn ? quarn->dialogMain() : nullptr;
    return dialogMain ? dialogMain->currentView() : nullptr;
}

} // namespace Quarn2D
