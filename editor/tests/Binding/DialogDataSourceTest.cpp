// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "Binding/DataSourceMetaTypes.h"
#include "Binding/DialogGetDataSource.h"

#include "Binding/DataSourceDialogFixture.h"
#include "support/AnswerModal.h"
#include "support/TempDir.h"

#include "Kit/Property.h"
#include "Model/Group.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <memory>
#include <utility>

using namespace Quarn2D;
using namespace QuarnEditorTest;

namespace {

class DialogDataSourceTest : public DataSourceDialogFixture
{
protected:
    // Only direct children are searched, so the timer found is the dialog's own and not one held
    // by a child widget.
    QTimer* rebuildTimer() { return dialog.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly); }
};

TEST_F(DialogDataSourceTest, ListsTheSourcesWithTheirRowData)
{
    SmartPtr<DataSource> autoData = addSource(1, "AutoData", {"x"});
    SmartPtr<DataSource> internal = addSource(5, "Mine", {});
    internal->setEnabled(false);
    dialog.update(&view);

    EXPECT_EQ(dialog.windowTitle(), "Data Sources");
    ASSERT_EQ(tree()->topLevelItemCount(), 2);
    // Each expected row gives the type id, type name and user name shown in columns 0 to 2, plus
    // the check state and text colour. The id and the source are also kept as UserRole and
    // UserRole + 1 data.
    struct Row
    {
        const char* id;
        const char* type;
        const char* name;
        SmartPtr<DataSource> source;
        Qt::CheckState check;
        QColor colour;
    };
    // A disabled source is unchecked and drawn grey (150, 150, 150), while an enabled one is
    // checked and black.
    const Row rows[] = {
        {"1", "Auto Data", "AutoData", autoData, Qt::Checked, QColor(0, 0, 0)},
        {"5", "Internal Data", "Mine", internal, Qt::Unchecked, QColor(150, 150, 150)},
    };
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(rows[r].name);
        QTreeWidgetItem* item = tree()->topLevelItem(r);
        EXPECT_EQ(item->text(0), rows[r].id);
        EXPECT_EQ(item->text(1), rows[r].type);
        EXPECT_EQ(item->text(2), rows[r].name);
        EXPECT_EQ(item->data(0, Qt::UserRole).toUInt(), QString(rows[r].id).toUInt());
        // The row's stored source compares equal to the pointer the view's list holds.
        EXPECT_TRUE(item->data(0, Qt::UserRole + 1).value<SmartPtr<DataSource>>() ==
                    rows[r].source);
        EXPECT_EQ(item->checkState(0), rows[r].check);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(item->foreground(column).color(), rows[r].colour);
        // Every row is flagged editable, but the delegate decides which cells actually get an
        // editor.
        EXPECT_TRUE(item->flags() & Qt::ItemIsEditable);
    }
    // Only the name cell opens an editor.
    for (int column = 0; column < 3; ++column) {
        const QModelIndex index = tree()->model()->index(0, column);
        // createEditor hands back a new widget, which the unique_ptr deletes after the check.
        std::unique_ptr<QWidget> editor(tree()->itemDelegate()->createEditor(
            tree()->viewport(), QStyleOptionViewItem(), index));
        EXPECT_EQ(editor != nullptr, column == 2) << "column " << column;
    }

    // Nothing selected yet: the source commands wait for a row.
    EXPECT_FALSE(command("Delete Datasource")->isEnabled());
    EXPECT_FALSE(command("Export Datasource")->isEnabled());
    EXPECT_TRUE(command("New Datasource")->isEnabled());
    selectSource(0);
    EXPECT_TRUE(command("Delete Datasource")->isEnabled());
    EXPECT_TRUE(command("Export Datasource")->isEnabled());
    EXPECT_TRUE(box("Variables")->isEnabled());
    ASSERT_EQ(variableList()->count(), 1);
    QListWidgetItem* x = variableList()->item(0);
    // Variable rows keep their position in the source as UserRole and a pointer to the source's
    // own DsVariable as UserRole + 1.
    EXPECT_EQ(x->data(Qt::UserRole).toUInt(), 0u);
    EXPECT_EQ(x->data(Qt::UserRole + 1).value<DsVariable*>(), &autoData->variables()[0]);
    // Variable commands and the variable form wait for a selected variable, just as source
    // commands wait for a source.
    EXPECT_FALSE(command("Copy Variable")->isEnabled());
    EXPECT_FALSE(box("Variable Options")->isEnabled());
    selectVariable("x");
    for (const char* name : {"Copy Variable", "Delete Variable", "Rename in View", "Find in View"})
        EXPECT_TRUE(command(name)->isEnabled()) << name;
    EXPECT_TRUE(box("Variable Options")->isEnabled());
    // Building the tree and selecting rows does not mark the view edited.
    EXPECT_FALSE(view.edited());
}

// Renaming a source in the tree rewrites the full references to its variables in top-level
// objects, in grouped objects and in other sources' outputs. The bare x is left alone. An empty
// name still rewrites, giving ".x".
TEST_F(DialogDataSourceTest, RenamingASourceRewritesItsReferences)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {{"Gen", "Gen.x"}, {"", ".x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rebuilds the view from nothing, since the previous case renamed the source.
        view.dataSources().clear();
        view.objects().clear();
        view.setEdited(false);
        SmartPtr<DataSource> source = addSource(1, "AutoData", {"x"});
        SmartPtr<DataSource> other = addSource(5, "InternalData", {"out"});
        other->variables()[0].setOutput("AutoData.x");
        SmartPtr<Object> bound = addBound("AutoData.x");
        SmartPtr<Object> bare = addBound("x");
        SmartPtr<Object> group(new Group);
        view.objects().append(group);
        SmartPtr<Object> nested = addBound("AutoData.x", &group->objects());
        dialog.update(&view);
        selectSource(0);

        // Setting the text of the name column makes the tree report the change, and that report
        // drives the rename.
        tree()->topLevelItem(0)->setText(2, c.name);

        EXPECT_EQ(source->info()->userName, c.name);
        EXPECT_EQ(reference(bound), c.expected);
        EXPECT_EQ(reference(nested), c.expected);
        EXPECT_EQ(other->variables()[0].output(), c.expected);
        EXPECT_EQ(reference(bare), "x");
        EXPECT_TRUE(view.edited());
    }
}

TEST_F(DialogDataSourceTest, TheSourceGroupsStayEnabledUntilTheFirstSelection)
{
    addSource(1, "AutoData", {"x"});
    const auto groupsEnabled = [&] {
        return std::make_pair(box("Variables")->isEnabled(), box("Data Sources Options")->isEnabled());
    };
    const auto enabled = std::make_pair(true, true);
    const auto disabled = std::make_pair(false, false);

    // Rebuilds before any selection, with and without a view, leave them enabled.
    EXPECT_EQ(groupsEnabled(), enabled);
    dialog.update(&view);
    EXPECT_EQ(groupsEnabled(), enabled);
    dialog.update(nullptr);
    dialog.update(&view);
    EXPECT_EQ(groupsEnabled(), enabled);
    // The delete command is still off, since no source is selected.
    EXPECT_FALSE(command("Delete Datasource")->isEnabled());

    // A rebuild that drops the selection disables them, and later ones keep them so.
    selectSource(0);
    EXPECT_EQ(groupsEnabled(), enabled);
    // This rebuild drops the row chosen just before.
    dialog.update(&view);
    EXPECT_EQ(groupsEnabled(), disabled);
    dialog.update(&view);
    EXPECT_EQ(groupsEnabled(), disabled);
    selectSource(0);
    EXPECT_EQ(groupsEnabled(), enabled);
}

TEST_F(DialogDataSourceTest, UncheckingASourceGreysItsRowOnceTheTimerFired)
{
    SmartPtr<DataSource> source = addSource(1, "AutoData", {"x"});
    dialog.update(&view);
    selectSource(0);

    tree()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Unchecking writes the enabled flag straight into the source. The rows themselves wait for
    // the dialog's single-shot timer.
    EXPECT_FALSE(source->enabled());
    QTimer* timer = rebuildTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 10);
    // The row is rebuilt when the timer fires, not while the tree reports.
    EXPECT_EQ(tree()->topLevelItem(0)->foreground(0).color(), QColor(0, 0, 0));

    // Stopping the timer and invoking its timeout signal runs the rebuild now, without waiting on
    // the event loop.
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
    QTreeWidgetItem* row = tree()->topLevelItem(0);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(row->foreground(column).color(), QColor(150, 150, 150));
    EXPECT_EQ(row->checkState(0), Qt::Unchecked);
    // The rebuild drops the selection, which turns off the source commands and the source options.
    EXPECT_TRUE(tree()->selectedItems().isEmpty());
    EXPECT_FALSE(command("Delete Datasource")->isEnabled());
    EXPECT_FALSE(box("Data Sources Options")->isEnabled());
    // Enabling or disabling a source does not count as an edit of the view.
    EXPECT_FALSE(view.edited());
}

TEST_F(DialogDataSourceTest, NewAndCopiedVariablesAreSelected)
{
    SmartPtr<DataSource> source = addSource(1, "AutoData", {"x"});
    source->variables()[0].setDsProperty(1, {"7.000000", 7});
    dialog.update(&view);
    selectSource(0);

    // Each click appends a variable named DefaultName, even though the name is already taken, and
    // selects the newest one, which is at index 2 after two clicks.
    command("New Variable")->click();
    command("New Variable")->click();
    EXPECT_EQ(names(source), QStringList({"x", "DefaultName", "DefaultName"}));
    EXPECT_EQ(variableList()->selectedItems().value(0)->data(Qt::UserRole).toUInt(), 2u);

    selectVariable("x");
    // Copy appends the selected variable's name plus Copy, so x gives xCopy, and selects the new
    // variable. After two copies it sits at index 4.
    command("Copy Variable")->click();
    selectVariable("x");
    command("Copy Variable")->click();
    EXPECT_EQ(names(source), QStringList({"x", "DefaultName", "DefaultName", "xCopy", "xCopy"}));
    EXPECT_EQ(variableList()->selectedItems().value(0)->data(Qt::UserRole).toUInt(), 4u);
    // A copy keeps the copied variable's settings.
    EXPECT_EQ(source->variables()[4].dsProperty(1).number, 7);
    EXPECT_TRUE(view.edited());

    // The copy's name is remembered: later rebuilds select it again.
    command("New Variable")->click();
    // With two xCopy rows at indexes 3 and 4, the rebuild selects the later one.
    EXPECT_EQ(selectedVariable(), "xCopy");
    EXPECT_EQ(variableList()->selectedItems().value(0)->data(Qt::UserRole).toUInt(), 4u);
}

TEST_F(DialogDataSourceTest, DeletingAVariableLeavesReferencesAlone)
{
    SmartPtr<DataSource> source = addSource(1, "AutoData", {"x", "y"});
    SmartPtr<Object> bound = addBound("AutoData.x");
    dialog.update(&view);
    selectSource(0);
    selectVariable("x");

    // Deleting asks no question, and the bound object keeps AutoData.x even though x is gone.
    command("Delete Variable")->click();
    EXPECT_EQ(names(source), QStringList({"y"}));
    EXPECT_EQ(script.asked().size(), 0u);
    EXPECT_EQ(reference(bound), "AutoData.x");
    EXPECT_EQ(variableList()->count(), 1);
    // y has moved to index 0, and the rebuilt row points at its new place in the source's
    // variables.
    EXPECT_EQ(variableList()->item(0)->data(Qt::UserRole + 1).value<DsVariable*>(),
              &source->variables()[0]);
    EXPECT_TRUE(view.edited());
}

TEST_F(DialogDataSourceTest, RenameInViewRewritesReferencesWithoutMarkingTheView)
{
    SmartPtr<DataSource> source = addSource(1, "AutoData", {"x"});
    SmartPtr<Object> bound = addBound("AutoData.x");
    dialog.update(&view);
    selectSource(0);
    selectVariable("x");

    // The first text answer is refused, as the unchanged name and reference show.
    script.answerText("speed", false);
    command("Rename in View")->click();
    EXPECT_EQ(names(source), QStringList({"x"}));
    EXPECT_EQ(reference(bound), "AutoData.x");

    script.answerText("speed");
    command("Rename in View")->click();
    // Both rename requests were asked. The second carries the title, the prompt and the current
    // name x as starting text in its dir field.
    ASSERT_EQ(script.count(ScriptedDialogs::Text), 2);
    EXPECT_EQ(script.asked()[1].title, "Rename Quarn2D variable");
    EXPECT_EQ(script.asked()[1].text, "New variable name");
    EXPECT_EQ(script.asked()[1].dir, "x");
    EXPECT_EQ(names(source), QStringList({"speed"}));
    // An accepted rename changes the variable, the bound object's reference, the list row and the
    // name editor, yet leaves the view unedited.
    EXPECT_EQ(reference(bound), "AutoData.speed");
    EXPECT_EQ(variableList()->item(0)->text(), "speed");
    EXPECT_EQ(qobject_cast<QLineEdit*>(cell("Variable Options", 0, 1))->text(), "speed");
    EXPECT_FALSE(view.edited());
}

TEST_F(DialogDataSourceTest, FindInViewSelectsExactlyTheBoundObjects)
{
    addSource(1, "AutoData", {"x", "y"});
    SmartPtr<Object> onX = addBound("AutoData.x");
    SmartPtr<Object> onY = addBound("AutoData.y");
    SmartPtr<Object> bare = addBound("x");
    SmartPtr<Object> group(new Group);
    view.objects().append(group);
    SmartPtr<Object> nested = addBound("AutoData.x", &group->objects());
    // onY starts selected to show that Find replaces the existing selection.
    onY->setSelected(true);
    dialog.update(&view);
    selectSource(0);
    selectVariable("x");
    QSignalSpy spy(&dialog, &DialogDataSource::selectionChanged);

    command("Find in View")->click();
    EXPECT_TRUE(onX->selected());
    EXPECT_TRUE(nested->selected());
    EXPECT_FALSE(onY->selected());
    EXPECT_FALSE(bare->selected());
    // A group holding a match is not selected itself; only its matching child is.
    EXPECT_FALSE(group->selected());
    // selectionChanged is emitted once for the whole find.
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(DialogDataSourceTest, ExportAppendsXmlUnlessThePathEndsInIt)
{
    TempDir dir;
    // The export dialog opens in the SaveFilePath setting, which is checked below as the dir
    // asked.
    Property::instance().setString("SaveFilePath", dir.path(""));
    addSource(1, "AutoData", {"x"});
    dialog.update(&view);
    selectSource(0);
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    // The suffix check is case-sensitive: "a" gives a.xml, "b.xml" stays as it is, and "c.XML"
    // becomes c.XML.xml.
    const Case cases[] = {{"a", "a.xml"}, {"b.xml", "b.xml"}, {"c.XML", "c.XML.xml"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        script.answerFile(QString::fromStdString(dir.path(c.chosen)));
        command("Export Datasource")->click();
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(dir.path(c.written))));
        // The written file contains the Quarn2D-Datasource text.
        EXPECT_NE(TempDir::read(dir.path(c.written)).find("Quarn2D-Datasource"), std::string::npos);
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.path("c.XML"))));
    const ScriptedDialogs::Asked& asked = script.asked().front();
    EXPECT_EQ(asked.title, "Export Quarn2D Datasource");
    EXPECT_EQ(asked.text, "Quarn2D Datasource (*.xml);;All Files (*.*)");
    EXPECT_EQ(asked.dir.toStdString(), dir.path(""));
    EXPECT_EQ(script.count(ScriptedDialogs::Warning), 0);

    // A file that cannot be written is reported.
    QDir().mkpath(QString::fromStdString(dir.path("taken.xml")));
    // A directory named taken.xml sits where the file should go, so writing fails and one warning
    // is shown.
    script.answerFile(QString::fromStdString(dir.path("taken.xml")));
    command("Export Datasource")->click();
    ASSERT_EQ(script.count(ScriptedDialogs::Warning), 1);
    EXPECT_EQ(script.asked().back().title, "Quarn2D Warning");
    // Exports, whether they failed or not, leave the view unedited.
    EXPECT_FALSE(view.edited());
}

TEST_F(DialogDataSourceTest, ImportAppendsAndSelectsTheSourceOfAFile)
{
    TempDir dir;
    SmartPtr<DataSource> source = addSource(6, "Calc", {"x"});
    // The calculator source is exported first to give a valid file to import.
    ASSERT_TRUE(view.exportDataSource(dir.path("calc.xml"), *source));
    const std::string junk = dir.write("junk.xml", "<nothing/>");
    dialog.update(&view);

    // A well-formed file without a data source is dropped without a word. Nothing is added, no
    // warning is shown, and the view stays unedited.
    script.answerFile(QString::fromStdString(junk));
    command("Import Datasource")->click();
    EXPECT_EQ(view.dataSources().size(), 1u);
    EXPECT_FALSE(view.edited());
    EXPECT_EQ(script.count(ScriptedDialogs::Warning), 0);

    script.answerFile(QString::fromStdString(dir.path("calc.xml")));
    command("Import Datasource")->click();
    ASSERT_EQ(view.dataSources().size(), 2u);
    EXPECT_EQ(script.asked().back().title, "Open Quarn2D Datasource");
    ASSERT_EQ(tree()->topLevelItemCount(), 2);
    // The imported source is appended as the second row and selected, with its variable listed.
    EXPECT_TRUE(tree()->topLevelItem(1)->isSelected());
    // The stored name is kept, even when another source carries it.
    EXPECT_EQ(tree()->topLevelItem(1)->text(2), "Calc");
    EXPECT_EQ(variableList()->count(), 1);
    EXPECT_TRUE(view.edited());
}

TEST_F(DialogDataSourceTest, NewDatasourceAddsThePickedTypeAndMarksTheViewEvenWhenCancelled)
{
    dialog.update(&view);
    // The picker is cancelled here, so no source is added.
    answerModal<DialogGetDataSource>([](DialogGetDataSource& picker) { picker.reject(); });
    command("New Datasource")->click();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(view.edited());

    view.setEdited(false);
    answerModal<DialogGetDataSource>([](DialogGetDataSource& picker) {
        QListWidget* list = picker.findChild<QListWidget*>();
        emit list->itemDoubleClicked(list->findItems("Calculator", Qt::MatchExactly).value(0));
    });
    command("New Datasource")->click();
    ASSERT_EQ(view.dataSources().size(), 1u);
    // The new source has the picked type 6 and is selected at once, so the calculator form with
    // its Y = row is shown.
    EXPECT_EQ(view.dataSources().front()->info()->id, 6);
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_TRUE(tree()->topLevelItem(0)->isSelected());
    EXPECT_EQ(label("Variable Options", 3), "Y =");
    EXPECT_TRUE(view.edited());
}

TEST_F(DialogDataSourceTest, DeleteDatasourceAsksFirst)
{
    addSource(1, "AutoData", {"x"});
    SmartPtr<DataSource> kept = addSource(5, "InternalData", {});
    SmartPtr<Object> bound = addBound("AutoData.x");
    dialog.update(&view);
    selectSource(0);

    // Cancel on the confirmation box leaves both sources and the edited flag as they were.
    script.answerButton(QMessageBox::Cancel);
    command("Delete Datasource")->click();
    EXPECT_EQ(view.dataSources().size(), 2u);
    EXPECT_FALSE(view.edited());
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].title, "Quarn2D Warning");
    EXPECT_EQ(script.asked()[0].text,
              "Are you sure to delete all selected datasource and related parameters ?");
    EXPECT_EQ(script.asked()[0].buttons, QMessageBox::Yes | QMessageBox::Cancel);

    script.answerButton(QMessageBox::Yes);
    command("Delete Datasource")->click();
    ASSERT_EQ(view.dataSources().size(), 1u);
    // Yes removes only the selected source and empties the selection and the variable list. The
    // bound object keeps its reference to AutoData.x.
    EXPECT_TRUE(view.dataSources().front() == kept);
    EXPECT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_TRUE(tree()->selectedItems().isEmpty());
    EXPECT_EQ(variableList()->count(), 0);
    EXPECT_EQ(reference(bound), "AutoData.x");
    EXPECT_TRUE(view.edited());
}

// While the view runs, each of these six add or remove commands shows a single warning. Sources,
// variables, rows and the selected x stay as they were.
TEST_F(DialogDataSourceTest, WhileTheViewRunsSourcesAndVariablesAreNeitherAddedNorRemoved)
{
    TempDir dir;
    SmartPtr<DataSource> source = addSource(1, "AutoData", {"x", "y"});
    addSource(5, "InternalData", {"i"});
    ASSERT_TRUE(view.exportDataSource(dir.path("auto.xml"), *source));
    addBound("AutoData.x");
    dialog.update(&view);
    selectSource(0);
    selectVariable("x");
    view.startView();
    ASSERT_TRUE(view.runMode());
    view.calculateRun();
    RefuseModal noPicker;

    script.answerButton(QMessageBox::Yes);
    script.answerFile(QString::fromStdString(dir.path("auto.xml")));
    for (const char* name : {"New Datasource", "Import Datasource", "Delete Datasource",
                             "New Variable", "Copy Variable", "Delete Variable"}) {
        SCOPED_TRACE(name);
        // Counting the questions asked before each click shows that every command adds exactly
        // one, its warning.
        const size_t warnings = script.asked().size();
        command(name)->click();
        ASSERT_EQ(script.asked().size(), warnings + 1);
        EXPECT_EQ(script.asked().back().kind, ScriptedDialogs::Warning);
        EXPECT_EQ(script.asked().back().title, "Quarn2D Warning");
        EXPECT_EQ(view.dataSources().size(), 2u);
        EXPECT_EQ(names(source), QStringList({"x", "y"}));
        EXPECT_EQ(tree()->topLevelItemCount(), 2);
        EXPECT_EQ(variableList()->count(), 2);
        EXPECT_EQ(selectedVariable(), "x");
        // The running actions still read the variables they were bound to.
        view.calculateRun();
    }
    // Refused commands leave the view unedited.
    EXPECT_FALSE(view.edited());
    view.stopView();

    // Stopped, the same command acts again.
    command("New Variable")->click();
    EXPECT_EQ(names(source), QStringList({"x", "y", "DefaultName"}));
}

// Without a view, the dialog empties its tree, list and forms. Each slot called after that does
// nothing: no question is asked, no selection signal is sent, and neither the model nor the edited
// flag changes.
TEST_F(DialogDataSourceTest, WithoutAViewNothingActs)
{
    SmartPtr<DataSource> source = addSource(1, "AutoData", {"x"});
    SmartPtr<Object> bound = addBound("AutoData.x");
    dialog.update(&view);
    selectSource(0);
    selectVariable("x");

    dialog.update(nullptr);
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(variableList()->count(), 0);
    EXPECT_FALSE(command("Delete Datasource")->isEnabled());
    EXPECT_FALSE(command("Copy Variable")->isEnabled());
    EXPECT_EQ(cell("Data Sources Options", 0, 0), nullptr);
    EXPECT_EQ(cell("Variable Options", 3, 0), nullptr);

    RefuseModal noPicker;
    script.answerButton(QMessageBox::Yes);
    script.answerFile("/nonexistent/a.xml");
    script.answerText("renamed");
    QSignalSpy spy(&dialog, &DialogDataSource::selectionChanged);
    dialog.slotNewDataSource();
    dialog.slotDeleteDataSource();
    dialog.slotExportDataSource();
    dialog.slotImportDataSource();
    // slotDsName is given no row at all.
    dialog.slotDsName(nullptr, 2);
    dialog.slotDsComboBox(0, 1);
    dialog.slotDsSpinBox(0, 1.0);
    dialog.slotDsText(0, "1");
    dialog.slotNewVariable();
    dialog.slotCopyVariable();
    dialog.slotDeleteVariable();
    dialog.slotRenameVariable();
    dialog.slotFindVariable();
    dialog.slotVariableName("renamed");
    dialog.slotVariableDefaultValue("5");
    dialog.slotVariableOutput();
    dialog.slotVariableComboBox(0, 3);
    dialog.slotVariableSpinBox(1, 2.0);
    dialog.slotVariableText(2, "9");
    // slotUpdateDs, run with no view, leaves the tree empty as well.
    dialog.slotUpdateDs();

    EXPECT_TRUE(script.asked().empty());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(view.dataSources().size(), 1u);
    EXPECT_EQ(names(source), QStringList({"x"}));
    // The default text and the first setting keep their initial values, "0" and 0.
    EXPECT_EQ(source->variables()[0].dsDefault().text, "0");
    EXPECT_EQ(source->variables()[0].dsProperty(0).number, 0);
    EXPECT_FALSE(bound->selected());
    EXPECT_FALSE(view.edited());
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
}

} // namespace
