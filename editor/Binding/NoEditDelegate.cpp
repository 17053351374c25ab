// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoEditDelegate.h"

namespace Quarn2D {

namespace {
// Column 2 of the data-source tree holds the name.
constexpr int NameColumn = 2;
}

NoEditDelegate::NoEditDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* NoEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    // Returning null means no editor opens for any column other than the name column.
    if (index.column() != NameColumn)
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

} // namespace Quarn2D
