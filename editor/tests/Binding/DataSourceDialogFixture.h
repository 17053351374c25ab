// SPDX-License-Identifier: GPL-3.0-or-later
// A data-source dialog over a view of its own, with the boxes and file
// dialogs answered by a script.
#pragma once

#include "Binding/DialogDataSource.h"

#include "DataSource/DataSources.h"
#include "Kit/QwtToolButton.h"
#include "Model/Actions/Action.h"
#include "Model/Rectangle.h"
#include "View/View.h"

#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <clocale>
#include <initializer_list>
#include <string>

namespace QuarnEditorTest {

class DataSourceDialogFixture : public testing::Test
{
protected:
    // The editor reads and writes setting numbers under the classic locale.
    static void SetUpTestSuite() { std::setlocale(LC_NUMERIC, "C"); }

    // Asks the DataSources registry for a source of the given type id, sets its user name, adds
    // one variable per listed name in that order, and appends it to the view. If the registry
    // cannot make that type, a test failure is recorded.
    Quarn2D::SmartPtr<Quarn2D::DataSource> addSource(int type, const std::string& name,
                                                     std::initializer_list<const char*> variables)
    {
        using namespace Quarn2D;
        SmartPtr<DataSource> source = DataSources::instance().createDataSource(type);
        EXPECT_FALSE(source.isNull());
        source->info()->userName = name;
        for (const char* variableName : variables) {
            DsVariable variable;
            variable.setName(variableName);
            source->addVariable(variable);
        }
        // Tests call dialog.update(&view) after adding sources so that the dialog's tree is
        // rebuilt from this list.
        view.dataSources().append(source);
        return source;
    }

    // A rectangle with one action bound to reference, appended to list (the
    // view's own list by default).
    Quarn2D::SmartPtr<Quarn2D::Object> addBound(const std::string& reference,
                                                Quarn2D::PtrList<Quarn2D::Object>* list = nullptr)
    {
        using namespace Quarn2D;
        SmartPtr<Object> object(new Rectangle);
        SmartPtr<Action> action(new Action);
        action->setType(ActionRotate);
        // The parameter is a local copy, so the reference is written into it and then stored again
        // through setActionParameter.
        ActionParameter parameter = action->actionParameter();
        parameter.variable = reference;
        action->setActionParameter(parameter);
        object->actions().append(action);
        (list ? *list : view.objects()).append(object);
        return object;
    }

    // Reads the reference held by the first action, which is the one addBound attached, so it
    // suits objects made by addBound.
    static std::string reference(const Quarn2D::SmartPtr<Quarn2D::Object>& object)
    {
        return object->actions().front()->actionParameter().variable;
    }

    // findChild returns the first matching descendant of the dialog.
    QTreeWidget* tree() { return dialog.findChild<QTreeWidget*>(); }
    QListWidget* variableList() { return dialog.findChild<QListWidget*>(); }

    Quarn2D::QwtToolButton* command(const QString& text)
    {
        // Commands are looked up by their visible text. An unknown text records a failure and
        // yields null.
        for (auto* button : dialog.findChildren<Quarn2D::QwtToolButton*>()) {
            if (button->text() == text)
                return button;
        }
        ADD_FAILURE() << "no command " << text.toStdString();
        return nullptr;
    }

    QGroupBox* box(const QString& title)
    {
        for (auto* group : dialog.findChildren<QGroupBox*>()) {
            if (group->title() == title)
                return group;
        }
        ADD_FAILURE() << "no group " << title.toStdString();
        return nullptr;
    }

    // The widget at a cell of a group's grid, null when the cell is empty.
    QWidget* cell(const QString& title, int row, int column)
    {
        // qobject_cast gives null when the group's layout is not a grid, and the cell then reads
        // as empty.
        auto* grid = qobject_cast<QGridLayout*>(box(title)->layout());
        QLayoutItem* item = grid ? grid->itemAtPosition(row, column) : nullptr;
        return item ? item->widget() : nullptr;
    }

    QString label(const QString& title, int row)
    {
        auto* text = qobject_cast<QLabel*>(cell(title, row, 0));
        // Empty when the label column holds nothing, or holds something other than a QLabel.
        return text ? text->text() : QString();
    }

    // Rows follow the order of the view's source list, so row 0 is the first source added.
    void selectSource(int row) { tree()->setCurrentItem(tree()->topLevelItem(row)); }

    QListWidgetItem* variableRow(const QString& name)
    {
        const QList<QListWidgetItem*> rows = variableList()->findItems(name, Qt::MatchExactly);
        // When names repeat, as with two variables named DefaultName, the last row wins. The
        // result is null when no row matches.
        return rows.isEmpty() ? nullptr : rows.last();
    }

    void selectVariable(const QString& name) { variableList()->setCurrentItem(variableRow(name)); }

    static QStringList names(const Quarn2D::SmartPtr<Quarn2D::DataSource>& source)
    {
        QStringList list;
        // Read from the model rather than the list widget, so tests see what the source itself
        // holds.
        for (const Quarn2D::DsVariable& variable : source->variables())
            list << QString::fromStdString(variable.name());
        return list;
    }

    QString selectedVariable()
    {
        const QList<QListWidgetItem*> rows = variableList()->selectedItems();
        // Zero selected rows, or several, give an empty string.
        return rows.size() == 1 ? rows.first()->text() : QString();
    }

    Quarn2D::View view;
    // Members are destroyed in reverse order, so script goes first and the dialog goes before the
    // view it was given.
    Quarn2D::DialogDataSource dialog{nullptr};
    ScriptedDialogs script;
};

} // namespace QuarnEditorTest
