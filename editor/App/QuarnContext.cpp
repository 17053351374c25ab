// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuarnContext.h"

#include "DialogMain.h"
#include "Quarn.h"

namespace Quarn2D {

QuarnContext::QuarnContext() = default;

View* QuarnContext::currentView() const
{
    const Quarn* quarn = Quarn::instance();
    DialogMain* dialogMain = quarn ? quarn->dialogMain() : nullptr;
    return dialogMain ? dialogMain->currentView() : nullptr;
}

} // namespace Quarn2D
