// SPDX-License-Identifier: GPL-3.0-or-later
// Mix-in for widgets that need the current view without a main window pointer.
#pragma once

namespace Quarn2D {

class View;

class QuarnContext
{
public:
    QuarnContext();

    // The view of the current tab; null when none is current or before the
    // editor has started up.
    View* currentView() const;
};

} // namespace Quarn2D
