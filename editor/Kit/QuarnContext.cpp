// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuarnContext.h"

namespace Quarn2D {

// Both are shared by every instance and start null, so currentView() gives null until one is set.
QuarnContext::ViewSource QuarnContext::mViewSource = nullptr;
View* QuarnContext::mpViewOverride = nullptr;

QuarnContext::QuarnContext() = default;

void QuarnContext::setViewSource(ViewSource source)
{
    mViewSource = source;
}

void QuarnContext::setViewOverride(View* view)
{
    mpViewOverride = view;
}

View* QuarnContext::currentView() const
{
    // A set override answers instead of the source.
    if (mpViewOverride)
        return mpViewOverride;
    return mViewSource ? mViewSource() : nullptr;
}

} // namespace Quarn2D
