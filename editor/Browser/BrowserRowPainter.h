// SPDX-License-Identifier: GPL-3.0-or-later
// Row geometry and the text painting that both browser row painters share.
#pragma once

#include <QRect>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

namespace Quarn2D {

// Areas of a row whose rectangle is row (inclusive edges L, T, R, B).
QRect browserTextArea(const QRect& row);
QRect browserIconBox(const QRect& row);
QRect browserLockBox(const QRect& row);
QRect browserEyeBox(const QRect& row);

// Selection fill, icon, main text up to the first comma and, on rows with
// RoleDetailText, the text between the first and second comma in small grey.
void paintBrowserRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);

} // namespace Quarn2D
