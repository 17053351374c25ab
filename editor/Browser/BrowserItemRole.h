// SPDX-License-Identifier: GPL-3.0-or-later
// The item data roles of the object browser's rows, all in column 0.
#pragma once

#include <Qt>

namespace Quarn2D {

enum BrowserItemRole : int {
    // SmartPtr<Object>: the row's object, or the owner of an action or
    // transformation row.
    RoleObject = Qt::UserRole,
    RoleAction = Qt::UserRole + 1,
    // true on object rows only: they carry the eye and lock boxes.
    RoleObjectRow = Qt::UserRole + 2,
    RoleTransformation = Qt::UserRole + 3,
    RoleVisible = Qt::UserRole + 4,
    RoleEditable = Qt::UserRole + 5,
    // true on action rows: the text after the first comma is painted small and grey.
    RoleDetailText = Qt::UserRole + 6
};

} // namespace Quarn2D
