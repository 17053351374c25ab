// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogGetVariable.h"

#include "Browser/WidgetFindItem.h"
#include "View/View.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Quarn2D {

// QPointer becomes null by itself when the dialog is destroyed, which is how getVariable finds it
// gone.
QPointer<DialogGetVariable> DialogGetVariable::mpDialog;

QString DialogGetVariable::getVariable(QWidget* parent, View* view, const QString& current,
                                       bool* ok)
{
    // Only the first call's parent is used; while that dialog lives, later parents are ignored.
    if (!mpDialog)
        mpDialog = new DialogGetVariable(parent);
    // Every call starts without a choice: a reference kept from an earlier
    // call may name another view's variable.
    mpDialog->mVariable.clear();
    // Refills the tree for this view and restores the last size before the dialog is shown.
    mpDialog->setView(view, current);
    const bool accepted = mpDialog->exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    // The parent may have gone while the dialog ran.
    if (!mpDialog)
        return QString();
    // After Ok with no row selected, or with a source row selected, the result is an empty
    // reference with ok true.
    return accepted ? mpDialog->mVariable : QString();
}

DialogGetVariable::DialogGetVariable(QWidget* parent)
    : QDialog(parent)
    , mIconDataSource(":/icons/iconDataSource.svg")
    , mIconVariable(":/icons/iconVariable.svg")
{
    setWindowTitle(tr("Select Variable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);

    mpTree = new QTreeWidget(this);
    mpTree->setHeaderHidden(true);
    mpTree->setColumnCount(1);
    mpTree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The find bar searches mpTree, so it has to be reloaded whenever the tree is refilled.
    mpFindItem = new WidgetFindItem(this, mpTree);
    layout->addWidget(mpFindItem);
    layout->addWidget(mpTree);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QIcon(":/icons/iconCancel.svg"), tr("Cancel"), this);
    auto* ok = new QPushButton(QIcon(":/icons/iconOk.svg"), tr("Ok"), this);
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    connect(mpTree, &QTreeWidget::itemSelectionChanged, this,
            qOverload<>(&DialogGetVariable::slotSelect));
    connect(mpTree, &QTreeWidget::itemDoubleClicked, this,
            qOverload<QTreeWidgetItem*, int>(&DialogGetVariable::slotSelect));
    connect(ok, &QPushButton::clicked, this, &DialogGetVariable::slotOk);
    connect(cancel, &QPushButton::clicked, this, &DialogGetVariable::slotCancel);

    // With no view yet, fillList just leaves the tree empty.
    fillList();
}

void DialogGetVariable::setView(View* view, const QString& current)
{
    mpView = view;
    mCurrent = current;
    fillList();
    // mSize starts at -1 by -1, so the first showing keeps the dialog's default size; later
    // showings reopen at the size it had last.
    if (mSize.width() > 0 && mSize.height() > 0)
        resize(mSize);
}

void DialogGetVariable::fillList()
{
    // Without a view the tree is emptied too, so no other view's sources show.
    mpTree->clear();
    QTreeWidgetItem* preselect = nullptr;
    if (mpView) {
        for (SmartPtr<DataSource>& source : mpView->dataSources()) {
            QTreeWidgetItem* found = addSource(*source);
            // If several sources match the current reference, the last one wins.
            if (found)
                preselect = found;
        }
    }
    if (preselect) {
        mpTree->setCurrentItem(preselect);
        mpTree->scrollToItem(preselect, QAbstractItemView::PositionAtCenter);
    }
    // The bar's hits were rows of the cleared tree.
    mpFindItem->reload();
}

// The reference joins the source's user name and the variable's name with a dot; for example,
// source "Clock" with variable "hour" gives "Clock.hour". Source rows carry no user-role data, so
// selecting one reads back an empty string.
QTreeWidgetItem* DialogGetVariable::addSource(DataSource& source)
{
    const QString sourceName = QString::fromStdString(source.info()->userName);
    auto* sourceItem = new QTreeWidgetItem(mpTree, QStringList(sourceName));
    sourceItem->setIcon(0, mIconDataSource);
    QTreeWidgetItem* preselect = nullptr;
    for (const DsVariable& variable : source.variables()) {
        const QString name = QString::fromStdString(variable.name());
        const QString reference = QString("%1.%2").arg(sourceName, name);
        auto* item = new QTreeWidgetItem(sourceItem, QStringList(name));
        item->setIcon(0, mIconVariable);
        item->setData(0, Qt::UserRole, reference);
        if (reference == mCurrent)
            preselect = item;
    }
    sourceItem->setExpanded(true);
    return preselect;
}

void DialogGetVariable::resizeEvent(QResizeEvent* event)
{
    // Records every resize so that setView can restore the size the next time the dialog opens.
    mSize = event->size();
    QDialog::resizeEvent(event);
}

void DialogGetVariable::slotSelect()
{
    // The reference is taken from the selected row; a source row yields an empty string.
    for (QTreeWidgetItem* item : mpTree->selectedItems())
        mVariable = item->data(0, Qt::UserRole).toString();
}

void DialogGetVariable::slotSelect(QTreeWidgetItem* item, int /*column*/)
{
    if (!item)
        return;
    mVariable = item->data(0, Qt::UserRole).toString();
    accept();
}

void DialogGetVariable::slotOk()
{
    // Accepts whatever selection recorded last, even if that is nothing.
    accept();
}

void DialogGetVariable::slotCancel()
{
    // Clears the choice so that a cancel never returns a reference that was picked earlier.
    mVariable.clear();
    reject();
}

} // namespace Quarn2D
