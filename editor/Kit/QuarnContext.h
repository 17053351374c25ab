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

    // The editor names where its current view comes from once it starts;
    // null for nowhere.
    using ViewSource = View* (*)();
    static void setViewSource(ViewSource source);

    // Tests without a started editor name the current view here; null hands
    // the question back to the editor.
    static void setViewOverride(View* view);

private:
    static ViewSource mViewSource;
    static View* mpViewOverride;
};

} // namespace Quarn2D
