// SPDX-License-Identifier: GPL-3.0-or-later
// Item delegate of the data-source tree: only the "Name" column opens an
// editor.
#pragma once

#include <QStyledItemDelegate>

namespace Quarn2D {

class NoEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit NoEditDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

} // namespace Quarn2D
