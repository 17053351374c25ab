// SPDX-License-Identifier: GPL-3.0-or-later
// The data-source dialog's commands on sources and variables.
#include "DialogDataSource.h"

#include "DataSourceMetaTypes.h"
#include "DialogGetDataSource.h"

#include "Kit/Property.h"
#include "Kit/UserDialogs.h"
#include "DataSource/DataSources.h"
#include "View/View.h"

#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

namespace Quarn2D {

namespace {

// Only marked for translation here; each use passes it through tr() in the DialogDataSource
// context.
const char* const DatasourceFilter = QT_TRANSLATE_NOOP("DialogDataSource",
                                                       "Quarn2D Datasource (*.xml);;All Files (*.*)");

// The exchange file ends in ".xml", compared case-sensitively after the last
// point of the whole path.
QString withXmlSuffix(const QString& path)
{
    // For example, "a.xml" stays as it is. "a.XML" becomes "a.XML.xml", and "dir.v2/file" becomes
    // "dir.v2/file.xml" because the text after its last point is "v2/file".
    const int point = path.lastIndexOf('.');
    if (point >= 0 && path.mid(point + 1) == "xml")
        return path;
    return path + ".xml";
}

} // namespace

// Dereferences mpView, so every caller checks for a view first.
bool DialogDataSource::refuseWhileRunning()
{
    if (!mpView->runMode())
        return false;
    UserDialogs::current().warning(
        this, tr("Quarn2D Warning"),
        tr("The view is running. Stop it before adding or deleting datasources or variables."),
        QMessageBox::Ok, QMessageBox::Ok);
    return true;
}

void DialogDataSource::slotNewDataSource()
{
    if (mUpdating || !mpView || refuseWhileRunning())
        return;
    bool ok = false;
    const int id = DialogGetDataSource::getDatasource(ok);
    if (ok) {
        // A source type that creates nothing leaves the list unchanged. Otherwise the rebuild
        // selects the appended source's row.
        SmartPtr<DataSource> source = DataSources::instance().createDataSource(id);
        if (!source.isNull()) {
            mpView->dataSources().append(source);
            updateDsList(true);
        }
    }
    mpView->setEdited(true);
}

void DialogDataSource::slotDeleteDataSource()
{
    if (!mpView || refuseWhileRunning())
        return;
    const QMessageBox::StandardButton answer = UserDialogs::current().warning(
        this, tr("Quarn2D Warning"),
        tr("Are you sure to delete all selected datasource and related parameters ?"),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton);
    // Only Cancel stops the deletion. Every selected row's source is then removed, not just the
    // current one.
    if (answer == QMessageBox::Cancel)
        return;
    for (QTreeWidgetItem* item : mpDsTree->selectedItems()) {
        const SmartPtr<DataSource> source =
            item->data(0, Qt::UserRole + 1).value<SmartPtr<DataSource>>();
        if (!source.isNull())
            mpView->dataSources().remove(source);
    }
    mpView->setEdited(true);
    updateDsList(false);
}

void DialogDataSource::slotExportDataSource()
{
    if (!mpView || mCurrentSource.isNull())
        return;
    // The save dialog starts in the folder held by the SaveFilePath property, or in an empty path
    // when none is stored.
    const QString dir = QString::fromStdString(Property::instance().getString("SaveFilePath", ""));
    QString path = UserDialogs::current().saveFileName(
        this, tr("Export Quarn2D Datasource"), dir, tr(DatasourceFilter));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    path = withXmlSuffix(path);
    // Without a word the user would take the file as written.
    if (!mpView->exportDataSource(path.toStdString(), *mCurrentSource))
        UserDialogs::current().warning(this, tr("Quarn2D Warning"),
                                       tr("The datasource could not be written to %1.").arg(path),
                                       QMessageBox::Ok, QMessageBox::Ok);
}

void DialogDataSource::slotImportDataSource()
{
    if (!mpView || refuseWhileRunning())
        return;
    // The open dialog starts in the folder held by the LoadFilePath property.
    const QString dir = QString::fromStdString(Property::instance().getString("LoadFilePath", ""));
    const QString path = UserDialogs::current().openFileName(
        this, tr("Open Quarn2D Datasource"), dir, tr(DatasourceFilter));
    if (path.isEmpty())
        return;
    SmartPtr<DataSource> source = mpView->importDataSource(path.toStdString());
    // A file that yields no source adds nothing and leaves the edited flag alone.
    if (source.isNull())
        return;
    mpView->dataSources().append(source);
    updateDsList(true);
    mpView->setEdited(true);
}

void DialogDataSource::slotDsName(QTreeWidgetItem* pItem, int column)
{
    if (mUpdating || !mpView || !pItem)
        return;
    SmartPtr<DataSource> source = pItem->data(0, Qt::UserRole + 1).value<SmartPtr<DataSource>>();
    if (source.isNull())
        return;
    // Column 0 carries the enable check box and column 2 the user's name for the source. Edits to
    // other columns are ignored.
    if (column == 0) {
        source->setEnabled(pItem->checkState(0) == Qt::Checked);
        // The row is rebuilt after the tree's change notification has returned.
        mpTimer->start(10);
    } else if (column == 2) {
        // The view renames its references while the source still has its old user name, and the
        // source's name is stored afterwards.
        const std::string name = pItem->text(2).toStdString();
        mpView->renameDatasource(source, name);
        source->info()->userName = name;
        updateVariableOptions();
        mpView->setEdited(true);
    }
}

void DialogDataSource::slotNewVariable()
{
    if (!mpView || mCurrentSource.isNull() || refuseWhileRunning())
        return;
    // Every new variable starts with the name "DefaultName". The rebuild selects the row built
    // from the list's last element.
    DsVariable variable;
    variable.setName("DefaultName");
    mCurrentSource->addVariable(variable);
    updateVariableList(true);
    mpView->setEdited(true);
}

void DialogDataSource::slotCopyVariable()
{
    DsVariable* variable = currentVariable();
    if (!variable || refuseWhileRunning())
        return;
    // For example, copying "Speed" appends "SpeedCopy". mCopyName then makes the rebuild select
    // that row.
    DsVariable copy = *variable;
    copy.setName(copy.name() + "Copy");
    mCopyName = copy.name();
    // Appended directly, so the copy keeps the copied variable's settings.
    mCurrentSource->variables().push_back(copy);
    mpView->setEdited(true);
    updateVariableList(false);
}

void DialogDataSource::slotDeleteVariable()
{
    DsVariable* variable = currentVariable();
    if (!variable || refuseWhileRunning())
        return;
    std::vector<DsVariable>& variables = mCurrentSource->variables();
    // currentVariable guarantees the pointer lies inside this vector, so its distance from data()
    // is the element's index.
    variables.erase(variables.begin() + (variable - variables.data()));
    mpView->setEdited(true);
    updateVariableList(false);
}

void DialogDataSource::slotRenameVariable()
{
    DsVariable* variable = currentVariable();
    if (!variable)
        return;
    const QString oldName = QString::fromStdString(variable->name());
    bool ok = false;
    const QString text = UserDialogs::current().text(this, tr("Rename Quarn2D variable"),
                                                     tr("New variable name"), oldName, &ok);
    // The question ran an event loop: take the variable again.
    variable = currentVariable();
    if (!ok || !variable)
        return;
    // References are renamed with the source's user name in front. For example, for source
    // "Plant", renaming "Level" to "Height" maps "Plant.Level" to "Plant.Height".
    const std::string sourceName = mCurrentSource->info()->userName;
    mpView->renameVariable(sourceName + "." + oldName.toStdString(),
                           sourceName + "." + text.toStdString());
    variable->setName(text.toStdString());
    // The row text is set directly instead of rebuilding the list, so the current row stays
    // selected.
    mpCurrentVariable->setText(text);
    updateVariableOptions();
}

void DialogDataSource::slotFindVariable()
{
    const DsVariable* variable = currentVariable();
    if (!variable)
        return;
    // Variables are searched by their full "source.variable" name. The signal then tells listeners
    // that the view's selection changed.
    mpView->findAndSelectVariable(mCurrentSource->info()->userName + "." + variable->name());
    emit selectionChanged();
}

} // namespace Quarn2D
