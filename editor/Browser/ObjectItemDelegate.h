// SPDX-License-Identifier: GPL-3.0-or-later
// Row painter of the main window's object browser: the rows of the small-text
// painter plus an eye and a lock box on every object row, which a mouse
// release toggles.
#pragma once

#include <QModelIndex>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace Quarn2D {

class ObjectItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ObjectItemDelegate(QObject* parent);

signals:
    void visibilityToggled(QModelIndex index, bool visible);
    void editToggled(QModelIndex index, bool edit);
    // The hover text of the box under the cursor, empty outside the boxes.
    void toolTip(QString tooltip) const;

public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    // Rendered once: the pictures never change.
    QPixmap mVisibleOn;
    QPixmap mVisibleOff;
    QPixmap mUnlocked;
    QPixmap mLocked;
};

} // namespace Quarn2D
