// SPDX-License-Identifier: GPL-3.0-or-later
// The body of the two preferences dialogs: a list of pages beside the page
// shown, and "Close", which only hides the dialog. Showing refills it.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

class QPushButton;
class QShowEvent;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace Quarn2D {

class DialogPages : public QDialog
{
    Q_OBJECT

public:
    // Refills every control; nothing while the dialog is hidden.
    virtual void updateDialog() = 0;
    // Appends a page entry; a null parent puts it at the top level.
    QTreeWidgetItem* addItem(const QString& text, const QIcon& icon, int id,
                             QTreeWidgetItem* parent);
    QTreeWidgetItem* addItem(const QString& text, int id, QTreeWidgetItem* parent);

    QTreeWidget* pageList() const { return mpPageList; }
    QStackedWidget* pageStack() const { return mpPages; }
    QPushButton* closeButton() const { return mpClose; }

public slots:
    void slotSelection(QTreeWidgetItem* item, int column);
    void slotClose();

protected:
    DialogPages(QWidget* parent, const QString& title);

    // After the pages: the list beside them, Close below, the dialog's size.
    void layOut(int listStretch, int pagesStretch, const QSize& size);
    void showEvent(QShowEvent* event) override;

    QTreeWidget* mpPageList = nullptr;
    QStackedWidget* mpPages = nullptr;
    QPushButton* mpClose = nullptr;
};

} // namespace Quarn2D
