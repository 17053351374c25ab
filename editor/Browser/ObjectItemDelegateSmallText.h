// SPDX-License-Identifier: GPL-3.0-or-later
// Row painter of the dialogs' object browsers: icon, text and detail text,
// no boxes.
#pragma once

#include <QStyledItemDelegate>

namespace Quarn2D {

class ObjectItemDelegateSmallText : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ObjectItemDelegateSmallText(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace Quarn2D
