// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogPages.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Quarn2D {

// Creates only the page list and the stack. The subclass adds its pages and items, then calls
// layOut, which builds the layout and the Close button.
DialogPages::DialogPages(QWidget* parent, const QString& title) : QDialog(parent, Qt::Dialog)
{
    setWindowTitle(title);
    setWindowIcon(QIcon(":/icons/iconShapes.svg"));
    setPalette(QPalette(Qt::white));

    mpPageList = new QTreeWidget(this);
    mpPageList->setHeaderHidden(true);
    mpPageList->setRootIsDecorated(false);
    mpPages = new QStackedWidget(this);
}

// Until this runs, closeButton() returns null. Showing index 0 means the first page added opens
// first.
void DialogPages::layOut(int listStretch, int pagesStretch, const QSize& size)
{
    mpPages->setCurrentIndex(0);
    mpClose = new QPushButton(tr("Close"), this);

    auto* layout = new QVBoxLayout(this);
    // 15 pixels of margin around the dialog and 15 pixels between the list row and Close.
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(15);
    auto* row = new QHBoxLayout;
    row->addWidget(mpPageList, listStretch);
    row->addWidget(mpPages, pagesStretch);
    layout->addLayout(row);
    layout->addWidget(mpClose);
    resize(size);

    connect(mpPageList, &QTreeWidget::itemClicked, this, &DialogPages::slotSelection);
    connect(mpClose, &QPushButton::clicked, this, &DialogPages::slotClose);
}

QTreeWidgetItem* DialogPages::addItem(const QString& text, const QIcon& icon, int id,
                                      QTreeWidgetItem* parent)
{
    QTreeWidgetItem* item = addItem(text, id, parent);
    item->setIcon(0, icon);
    return item;
}

QTreeWidgetItem* DialogPages::addItem(const QString& text, int id, QTreeWidgetItem* parent)
{
    // The id stored under Qt::UserRole is the stack index slotSelection shows, so each item's id
    // must equal its page's position in mpPages.
    auto* item = new QTreeWidgetItem(parent ? parent : mpPageList->invisibleRootItem());
    item->setText(0, text);
    item->setData(0, Qt::UserRole, id);
    return item;
}

// The base is called first so that isVisible() is already true when updateDialog checks it.
void DialogPages::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    updateDialog();
}

void DialogPages::slotSelection(QTreeWidgetItem* item, int /*column*/)
{
    if (item)
        mpPages->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
}

// Only hides the dialog, so it keeps its state and selection for the next show.
void DialogPages::slotClose()
{
    hide();
}

} // namespace Quarn2D
