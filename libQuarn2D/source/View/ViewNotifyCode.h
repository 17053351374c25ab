// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quarn2D {

// The codes a View hands to its observers through Model::notify.
enum ViewNotifyCode : int {
    NotifyEdited = 0,
    NotifyZoom = 1,
    NotifyObjects = 2,
    NotifySelection = 3,
    // Sent by the editor, never by the library.
    NotifyView = 4,
    NotifySticky = 5,
    NotifyObjectName = 6,
    // Sent by the editor after undo and redo, never by the library.
    NotifyUndo = 7,
    NotifyEditStep = 8
};

} // namespace Quarn2D
