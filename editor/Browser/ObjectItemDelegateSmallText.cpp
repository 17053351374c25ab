// SPDX-License-Identifier: GPL-3.0-or-later
#include "ObjectItemDelegateSmallText.h"

#include "BrowserRowPainter.h"

#include <QPainter>

namespace Quarn2D {

// Holds no state; it paints only through the shared row painter.
ObjectItemDelegateSmallText::ObjectItemDelegateSmallText(QObject* parent) : QStyledItemDelegate(parent)
{
}

void ObjectItemDelegateSmallText::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    // Save and restore keep the row painter's font and pen from reaching the next row.
    painter->save();
    paintBrowserRow(painter, option, index);
    painter->restore();
}

QSize ObjectItemDelegateSmallText::sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const
{
    // The same fixed height as the delegate with the boxes, so rows in both kinds of browser are
    // 22 pixels high.
    return QSize(120, 22);
}

bool ObjectItemDelegateSmallText::editorEvent(QEvent* event, QAbstractItemModel* model,
                                              const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Forwards every event unchanged, since these rows have no boxes to toggle.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace Quarn2D
