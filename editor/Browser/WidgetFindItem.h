// SPDX-License-Identifier: GPL-3.0-or-later
// One-line search bar over a tree: every row whose first-column text holds
// the typed text is a hit; the arrows and Return step through the hits.
#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Quarn2D {

class WidgetFindItem : public QFrame
{
    Q_OBJECT

public:
    // The tree is searched, never owned.
    WidgetFindItem(QWidget* parent, QTreeWidget* tree);

    // Selects and shows the current hit and writes the counter.
    void selectFoundItem();
    // Forgets the hits and the text and empties the field; the counter stays.
    void clear();
    // Both search again with the last text, after the tree's rows were rebuilt.
    void update();
    void reload();

    QLineEdit* lineEdit() const { return mLineEdit; }
    QLabel* labelCount() const { return mLabelCount; }
    QToolButton* buttonBack() const { return mButtonBack; }
    QToolButton* buttonForward() const { return mButtonForward; }

public slots:
    void slotFind();
    void slotFindBack();
    void slotFind(const QString& text);

private:
    QTreeWidget* mTree = nullptr;
    QList<QTreeWidgetItem*> mFoundItems;
    int mIndex = 0;
    QString mText;

    QLabel* mLabelIcon = nullptr;
    QLineEdit* mLineEdit = nullptr;
    QLabel* mLabelCount = nullptr;
    QToolButton* mButtonBack = nullptr;
    QToolButton* mButtonForward = nullptr;
};

} // namespace Quarn2D
