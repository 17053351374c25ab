// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogDataSource.h"

#include "DataSourceMetaTypes.h"
#include "NoEditDelegate.h"

#include "Kit/QwtSyntaxHighlighter.h"
#include "Kit/QwtToolButton.h"
#include "View/View.h"

#include <QBrush>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>

namespace Quarn2D {

// Sources sit in the left column with their options below them, and variables sit in the right
// column with theirs below. The Close button spans both columns in row 3.
DialogDataSource::DialogDataSource(QWidget* parent)
    : QDialog(parent)
    , mIconDataSource(":/icons/iconDataSource.svg")
    , mIconVariable(":/icons/iconVariable.svg")
{
    setWindowTitle(tr("Data Sources"));
    auto* grid = new QGridLayout(this);

    buildSourceBox();
    buildVariableBox();
    buildOptionBoxes();
    grid->addWidget(mpDsBox, 0, 0);
    grid->addWidget(mpDsOptionsBox, 1, 0);
    grid->addWidget(mpVariableBox, 0, 1);
    grid->addWidget(mpVariableOptionsBox, 1, 1);

    auto* close = new QPushButton(QIcon(":/icons/iconOk.svg"), tr("Close"), this);
    close->setDefault(true);
    grid->addWidget(close, 3, 0, 1, 2);

    // Made without a parent and then reparented, so the dialog owns and deletes the highlighter.
    mpHighlighter = new QwtSyntaxHighlighter(nullptr);
    mpHighlighter->setParent(this);

    // Single-shot: each start() gives one later call of slotUpdateDs, which slotDsName uses to
    // rebuild the rows after a check box changes.
    mpTimer = new QTimer(this);
    mpTimer->setSingleShot(true);

    connect(mpNewDs, &QwtToolButton::clicked, this, &DialogDataSource::slotNewDataSource);
    connect(mpDeleteDs, &QwtToolButton::clicked, this, &DialogDataSource::slotDeleteDataSource);
    connect(mpExportDs, &QwtToolButton::clicked, this, &DialogDataSource::slotExportDataSource);
    connect(mpImportDs, &QwtToolButton::clicked, this, &DialogDataSource::slotImportDataSource);
    connect(mpDsTree, &QTreeWidget::itemSelectionChanged, this,
            &DialogDataSource::slotSelectDataSource);
    connect(mpDsTree, &QTreeWidget::itemChanged, this, &DialogDataSource::slotDsName);
    connect(mpNewVariable, &QwtToolButton::clicked, this, &DialogDataSource::slotNewVariable);
    connect(mpCopyVariable, &QwtToolButton::clicked, this, &DialogDataSource::slotCopyVariable);
    connect(mpDeleteVariable, &QwtToolButton::clicked, this,
            &DialogDataSource::slotDeleteVariable);
    connect(mpRenameVariable, &QwtToolButton::clicked, this,
            &DialogDataSource::slotRenameVariable);
    connect(mpFindVariable, &QwtToolButton::clicked, this, &DialogDataSource::slotFindVariable);
    connect(mpVariableList, &QListWidget::itemSelectionChanged, this,
            &DialogDataSource::slotSelectVariable);
    connect(mpVariableName, &QLineEdit::textChanged, this, &DialogDataSource::slotVariableName);
    connect(mpVariableDefault, &QLineEdit::textChanged, this,
            &DialogDataSource::slotVariableDefaultValue);
    connect(mpVariableOutput, &QPushButton::clicked, this, &DialogDataSource::slotVariableOutput);
    connect(mpTimer, &QTimer::timeout, this, &DialogDataSource::slotUpdateDs);
    connect(close, &QPushButton::clicked, this, &DialogDataSource::close);
}

DialogDataSource::~DialogDataSource() = default;

void DialogDataSource::buildSourceBox()
{
    mpDsBox = new QGroupBox(tr("Data Sources"), this);
    auto* grid = new QGridLayout(mpDsBox);
    mpNewDs = commandButton(mpDsBox, tr("New Datasource"), ":/icons/iconFileNew.svg");
    mpDeleteDs = commandButton(mpDsBox, tr("Delete Datasource"), ":/icons/iconDelete.svg");
    mpExportDs = commandButton(mpDsBox, tr("Export Datasource"), ":/icons/iconFileExport.svg");
    mpImportDs = commandButton(mpDsBox, tr("Import Datasource"), ":/icons/iconFileImport.svg");
    // Delete and Export wait for a selected source; setCurrentSource enables them.
    mpDeleteDs->setEnabled(false);
    mpExportDs->setEnabled(false);

    mpDsTree = new QTreeWidget(mpDsBox);
    // Column 0 holds the id and the enable check box, column 1 the source type's name and column 2
    // the user's name for the source.
    mpDsTree->setColumnCount(3);
    mpDsTree->setHeaderLabels({tr("Id"), tr("Datasource"), tr("Name")});
    mpDsTree->setRootIsDecorated(false);
    mpDsTree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    mpDsTree->setItemDelegate(new NoEditDelegate(mpDsTree));

    grid->addWidget(mpNewDs, 0, 0);
    grid->addWidget(mpDeleteDs, 0, 1);
    grid->addWidget(mpExportDs, 1, 0);
    grid->addWidget(mpImportDs, 1, 1);
    grid->addWidget(mpDsTree, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
}

void DialogDataSource::buildVariableBox()
{
    mpVariableBox = new QGroupBox(tr("Variables"), this);
    auto* grid = new QGridLayout(mpVariableBox);
    mpNewVariable = commandButton(mpVariableBox, tr("New Variable"), ":/icons/iconFileNew.svg");
    mpCopyVariable = commandButton(mpVariableBox, tr("Copy Variable"), ":/icons/iconCopy.svg");
    mpDeleteVariable =
        commandButton(mpVariableBox, tr("Delete Variable"), ":/icons/iconDelete.svg");
    mpRenameVariable =
        commandButton(mpVariableBox, tr("Rename in View"), ":/icons/iconRename.svg");
    mpFindVariable = commandButton(mpVariableBox, tr("Find in View"), ":/icons/iconFind.svg");
    // These four act on one variable, so setCurrentVariableRow enables them once a row is
    // selected.
    for (QwtToolButton* button :
         {mpCopyVariable, mpDeleteVariable, mpRenameVariable, mpFindVariable})
        button->setEnabled(false);

    mpVariableList = new QListWidget(mpVariableBox);
    // Rows are shown sorted by name, not in the source's vector order. Each row therefore stores
    // its vector position, and currentVariable relies on that position.
    mpVariableList->setSortingEnabled(true);
    mpVariableList->sortItems(Qt::AscendingOrder);
    mpVariableList->setIconSize(QSize(24, 24));
    mpVariableList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    grid->addWidget(mpNewVariable, 0, 0);
    grid->addWidget(mpCopyVariable, 0, 1);
    grid->addWidget(mpDeleteVariable, 1, 0);
    grid->addWidget(mpRenameVariable, 1, 1);
    grid->addWidget(mpFindVariable, 2, 0);
    grid->addWidget(mpVariableList, 3, 0, 1, 2);
    grid->setRowStretch(3, 1);
}

void DialogDataSource::buildOptionBoxes()
{
    mpDsOptionsBox = new QGroupBox(tr("Data Sources Options"), this);
    mpDsOptionsBox->setMinimumHeight(150);
    mpDsOptionsGrid = new QGridLayout(mpDsOptionsBox);
    mpDsOptionsGrid->setColumnStretch(0, 0);
    mpDsOptionsGrid->setColumnStretch(1, 1);
    // The stretch on a far row keeps the form rows packed at the top of the box, while column 1
    // takes the spare width.
    mpDsOptionsGrid->setRowStretch(100, 1);

    mpVariableOptionsBox = new QGroupBox(tr("Variable Options"), this);
    mpVariableOptionsBox->setEnabled(false);
    mpVariableOptionsGrid = new QGridLayout(mpVariableOptionsBox);
    mpVariableName = new QLineEdit(mpVariableOptionsBox);
    mpVariableDefault = new QLineEdit(mpVariableOptionsBox);
    mpVariableOutput = new QPushButton(mpVariableOptionsBox);
    mpVariableOptionsGrid->addWidget(new QLabel(tr("Name"), mpVariableOptionsBox), 0, 0);
    mpVariableOptionsGrid->addWidget(mpVariableName, 0, 1);
    mpVariableOptionsGrid->addWidget(new QLabel(tr("Default Value"), mpVariableOptionsBox), 1, 0);
    mpVariableOptionsGrid->addWidget(mpVariableDefault, 1, 1);
    mpVariableOptionsGrid->addWidget(new QLabel(tr("Output"), mpVariableOptionsBox), 2, 0);
    mpVariableOptionsGrid->addWidget(mpVariableOutput, 2, 1);
    mpVariableOptionsGrid->setRowStretch(100, 1);
}

// Sources are rebuilt before variables, because the source rebuild resets the current source that
// the variable list reads.
void DialogDataSource::update(View* view)
{
    mpView = view;
    updateDsList(false);
    updateVariableList(false);
}

void DialogDataSource::slotUpdateDs()
{
    updateDsList(false);
}

// Rebuilds every row from the view's list. Each row stores the source's id under UserRole and its
// handle under UserRole + 1; setCurrentSource and the commands read the handle back.
void DialogDataSource::updateDsList(bool selectLast)
{
    // Only a lost selection disables the source's controls: before the
    // first selection the groups stay enabled.
    const bool hadSource = !mCurrentSource.isNull() || !mpDsTree->selectedItems().isEmpty();
    {
        // Clearing would report the lost selection; the source is let go
        // below in one place, also when no view is left.
        const QSignalBlocker blocker(mpDsTree);
        mpDsTree->clear();
    }
    // Clears the current source, disables its controls and empties the variable list. This also
    // runs when no view is left.
    if (hadSource)
        setCurrentSource(nullptr);
    if (!mpView)
        return;

    // mUpdating makes slotSelectDataSource and slotDsName ignore the signals that filling the rows
    // raises, such as itemChanged from setCheckState.
    mUpdating = true;
    QTreeWidgetItem* last = nullptr;
    for (SmartPtr<DataSource>& source : mpView->dataSources()) {
        const DataSourceInfo* info = source->info();
        auto* item = new QTreeWidgetItem(mpDsTree);
        const unsigned id = static_cast<unsigned>(info->id);
        item->setText(0, QString::number(id));
        item->setData(0, Qt::UserRole, id);
        item->setIcon(0, mIconDataSource);
        item->setData(0, Qt::UserRole + 1, QVariant::fromValue(source));
        item->setCheckState(0, source->enabled() ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(0, tr("Check to enable datasource"));
        item->setText(1, QString::fromStdString(info->name));
        item->setText(2, QString::fromStdString(info->userName));
        // Enabled sources are drawn black and disabled ones grey (150, 150, 150) in all three
        // columns.
        const QBrush foreground(source->enabled() ? QColor(0, 0, 0) : QColor(150, 150, 150));
        for (int column = 0; column < 3; ++column)
            item->setForeground(column, foreground);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        last = item;
    }
    mUpdating = false;
    // Runs after mUpdating is cleared, so the selection change reaches slotSelectDataSource and
    // the new last row becomes current.
    if (selectLast && last)
        mpDsTree->setCurrentItem(last);
}

void DialogDataSource::slotSelectDataSource()
{
    if (mUpdating)
        return;
    const QList<QTreeWidgetItem*> selected = mpDsTree->selectedItems();
    // With several rows selected, the last one in the selection list becomes current.
    setCurrentSource(selected.isEmpty() ? nullptr : selected.last());
}

void DialogDataSource::setCurrentSource(QTreeWidgetItem* item)
{
    // Reset first, so a null row leaves no source behind.
    mCurrentSource = SmartPtr<DataSource>();
    if (item)
        mCurrentSource = item->data(0, Qt::UserRole + 1).value<SmartPtr<DataSource>>();
    const bool selected = item != nullptr;
    mpDeleteDs->setEnabled(selected);
    mpExportDs->setEnabled(selected);
    mpDsOptionsBox->setEnabled(selected);
    mpVariableBox->setEnabled(selected);
    // The forms and the variable list follow the source, so the variable list is rebuilt for the
    // new source every time.
    fillDsOptions();
    fillVariableOptions();
    updateVariableList(false);
}

// Rebuilds the rows of the current source's variables. Each row keeps the variable's vector
// position under UserRole and its address under UserRole + 1.
void DialogDataSource::updateVariableList(bool selectLast)
{
    {
        const QSignalBlocker blocker(mpVariableList);
        mpVariableList->clear();
    }
    // clear() deleted the items, so the current-row pointer is dropped before anything can read
    // it.
    setCurrentVariableRow(nullptr);
    if (!mpView || mCurrentSource.isNull())
        return;

    mUpdating = true;
    std::vector<DsVariable>& variables = mCurrentSource->variables();
    QListWidgetItem* last = nullptr;
    QListWidgetItem* remembered = nullptr;
    for (size_t p = 0; p < variables.size(); ++p) {
        DsVariable& variable = variables[p];
        auto* item = new QListWidgetItem(mIconVariable, QString::fromStdString(variable.name()));
        item->setData(Qt::UserRole, static_cast<unsigned>(p));
        // This address is checked again by currentVariable. Once the vector reallocates or shifts,
        // the stored address stops matching.
        item->setData(Qt::UserRole + 1, QVariant::fromValue(&variable));
        mpVariableList->addItem(item);
        last = item;
        // Remembers the row whose name matches the last copy. For duplicate names, the last match
        // in vector order wins.
        if (!mCopyName.empty() && variable.name() == mCopyName)
            remembered = item;
    }
    mUpdating = false;
    if (selectLast && last)
        mpVariableList->setCurrentItem(last);
    // Comes after the selectLast selection, so the copied variable's row takes precedence over the
    // last row.
    if (remembered)
        mpVariableList->setCurrentItem(remembered);
}

void DialogDataSource::slotSelectVariable()
{
    if (mUpdating)
        return;
    const QList<QListWidgetItem*> selected = mpVariableList->selectedItems();
    // As with sources, the last of the selected rows becomes current.
    setCurrentVariableRow(selected.isEmpty() ? nullptr : selected.last());
}

// A null row disables the variable options and all four variable buttons.
void DialogDataSource::setCurrentVariableRow(QListWidgetItem* item)
{
    mpCurrentVariable = item;
    const bool selected = item != nullptr;
    mpVariableOptionsBox->setEnabled(selected);
    for (QwtToolButton* button :
         {mpCopyVariable, mpDeleteVariable, mpRenameVariable, mpFindVariable})
        button->setEnabled(selected);
    updateVariableOptions();
}

// Both stored values must still agree. For example, a row storing position 2 gives null when the
// vector has two elements. After an earlier element was erased, &variables[2] no longer equals the
// stored address, so the result is also null.
DsVariable* DialogDataSource::currentVariable() const
{
    if (!mpView || mCurrentSource.isNull() || !mpCurrentVariable)
        return nullptr;
    bool ok = false;
    const unsigned position = mpCurrentVariable->data(Qt::UserRole).toUInt(&ok);
    std::vector<DsVariable>& variables = mCurrentSource->variables();
    if (!ok || position >= variables.size())
        return nullptr;
    DsVariable* variable = &variables[position];
    if (mpCurrentVariable->data(Qt::UserRole + 1).value<DsVariable*>() != variable)
        return nullptr;
    return variable;
}

} // namespace Quarn2D
