// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogGetDataSource.h"

#include "DataSource/DataSources.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quarn2D {

// The dialog has no parent. A cancel, or any other non-accepted ending, returns 0 with ok set to
// false.
int DialogGetDataSource::getDatasource(bool& ok)
{
    DialogGetDataSource dialog(nullptr);
    ok = dialog.exec() == QDialog::Accepted;
    return ok ? dialog.dataSource() : 0;
}

DialogGetDataSource::DialogGetDataSource(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Select new datasource"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);

    mpList = new QListWidget(this);
    layout->addWidget(mpList);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QIcon(":/icons/iconCancel.svg"), tr("Cancel"), this);
    mpOk = new QPushButton(QIcon(":/icons/iconOk.svg"), tr("Ok"), this);
    mpOk->setDefault(true);
    // Ok without a row would confirm type 0, which no registry can create.
    mpOk->setEnabled(false);
    buttons->addWidget(cancel);
    buttons->addWidget(mpOk);
    layout->addLayout(buttons);

    // Selecting a row only records it as the choice; a double click records it and accepts.
    connect(mpList, &QListWidget::itemSelectionChanged, this,
            qOverload<>(&DialogGetDataSource::slotSelect));
    connect(mpList, &QListWidget::itemDoubleClicked, this,
            qOverload<QListWidgetItem*>(&DialogGetDataSource::slotSelect));
    connect(mpOk, &QPushButton::clicked, this, &DialogGetDataSource::slotOk);
    connect(cancel, &QPushButton::clicked, this, &DialogGetDataSource::slotCancel);

    fillList();
}

void DialogGetDataSource::fillList()
{
    mpList->clear();
    const QIcon icon(":/icons/iconDataSource.svg");
    for (const auto& [id, info] : DataSources::instance().dataSources()) {
        // The registry keeps a placeholder without factory for every unknown
        // id it was asked for; offering it would add nothing.
        if (!info.create)
            continue;
        auto* item = new QListWidgetItem(icon, QString::fromStdString(info.name), mpList);
        // The type id is stored in the row's user role, and choose reads it back from there.
        item->setData(Qt::UserRole, id);
    }
}

void DialogGetDataSource::choose(QListWidgetItem* item)
{
    mDataSource = item->data(Qt::UserRole).toInt();
    mChosen = true;
    mpOk->setEnabled(true);
}

void DialogGetDataSource::slotSelect()
{
    // A list widget allows a single selection by default, so this loop runs at most once; when the
    // selection is emptied, the earlier choice stays.
    for (QListWidgetItem* item : mpList->selectedItems())
        choose(item);
}

void DialogGetDataSource::slotSelect(QListWidgetItem* item)
{
    if (!item)
        return;
    choose(item);
    accept();
}

void DialogGetDataSource::slotOk()
{
    // Ok does nothing until a row has been chosen.
    if (mChosen)
        accept();
}

void DialogGetDataSource::slotCancel()
{
    // Resets the id so that dataSource() reads 0 after a cancel.
    mDataSource = 0;
    reject();
}

} // namespace Quarn2D
