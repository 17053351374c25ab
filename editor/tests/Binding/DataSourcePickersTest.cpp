// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "Binding/DialogGetDataSource.h"
#include "Binding/DialogGetVariable.h"

#include "DataSource/DataSources.h"
#include "Browser/WidgetFindItem.h"
#include "View/View.h"

#include "support/AnswerModal.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include <memory>

using namespace Quarn2D;
using QuarnEditorTest::answerModal;

namespace {

// Finds a push button by its visible text. An unknown text records a failure and returns null.
QPushButton* button(QDialog& dialog, const QString& text)
{
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// Returns the first row whose text matches the type name exactly, or null.
QListWidgetItem* typeRow(DialogGetDataSource& dialog, const QString& name)
{
    const QList<QListWidgetItem*> rows =
        dialog.findChild<QListWidget*>()->findItems(name, Qt::MatchExactly);
    return rows.isEmpty() ? nullptr : rows.first();
}

} // namespace

TEST(DialogGetDataSourceTest, ListsCreatableTypesInIdOrderWithOkDisabledUntilChosen)
{
    // An unknown id leaves a placeholder in the registry; no picker offers it.
    EXPECT_TRUE(DataSources::instance().createDataSource(4711).isNull());

    DialogGetDataSource dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Select new datasource");
    auto* list = dialog.findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    QStringList names;
    QList<int> ids;
    // Each row's UserRole data holds the type id that dataSource() and getDatasource report.
    for (int row = 0; row < list->count(); ++row) {
        names << list->item(row)->text();
        ids << list->item(row)->data(Qt::UserRole).toInt();
        EXPECT_FALSE(list->item(row)->icon().isNull());
    }
    ASSERT_GE(names.size(), 4);
    EXPECT_EQ(names.mid(0, 4),
              QStringList({"Auto Data", "UDP Socket Data", "Internal Data", "Calculator"}));
    // The four built-in names map to ids 1, 4, 5 and 6, in that order.
    EXPECT_EQ(ids.mid(0, 4), QList<int>({1, 4, 5, 6}));
    // Plug-ins follow, also in ascending id.
    for (int i = 1; i < ids.size(); ++i)
        EXPECT_LT(ids[i - 1], ids[i]);
    EXPECT_FALSE(names.contains("Empty Datasource"));

    QPushButton* ok = button(dialog, "Ok");
    ASSERT_NE(ok, nullptr);
    // Ok stays disabled until a row becomes current.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(ok->isDefault());
    list->setCurrentItem(typeRow(dialog, "Calculator"));
    EXPECT_TRUE(ok->isEnabled());
    // dataSource() reads the id of the current row, which is 6 for Calculator.
    EXPECT_EQ(dialog.dataSource(), 6);
}

// getDatasource returns the chosen type id and writes whether the picker was accepted. A cancelled
// picker gives 0, even after a row was chosen.
TEST(DialogGetDataSourceTest, ReturnsTheChosenTypeOrZeroWhenCancelled)
{
    struct Case
    {
        const char* name;
        std::function<void(DialogGetDataSource&)> answer;
        bool ok;
        int id;
    };
    const Case cases[] = {
        {"cancel after a choice",
         [](DialogGetDataSource& d) {
             d.findChild<QListWidget*>()->setCurrentItem(typeRow(d, "Auto Data"));
             button(d, "Cancel")->click();
         },
         false, 0},
        {"double click",
         [](DialogGetDataSource& d) {
             QListWidget* list = d.findChild<QListWidget*>();
             emit list->itemDoubleClicked(typeRow(d, "UDP Socket Data"));
         },
         true, 4},
        {"select and Ok",
         [](DialogGetDataSource& d) {
             d.findChild<QListWidget*>()->setCurrentItem(typeRow(d, "Internal Data"));
             button(d, "Ok")->click();
         },
         true, 5},
        {"Ok without a choice does nothing, then Escape",
         [](DialogGetDataSource& d) {
             // slotOk with no current row leaves the picker open. reject then closes it, as Escape
             // would.
             d.slotOk();
             EXPECT_TRUE(d.isVisible());
             d.reject();
         },
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerModal<DialogGetDataSource>(c.answer);
        // ok starts as the opposite of the expected value, so the check proves that getDatasource
        // wrote it.
        bool ok = !c.ok;
        EXPECT_EQ(DialogGetDataSource::getDatasource(ok), c.id);
        EXPECT_EQ(ok, c.ok);
    }
}

// Two plain sources, A with x and y and B with z, give the picker a known tree. Their variables
// are pushed straight into the lists.
class DialogGetVariableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SmartPtr<DataSource> a(new DataSource);
        a->info()->userName = "A";
        for (const char* name : {"x", "y"}) {
            DsVariable variable;
            variable.setName(name);
            a->variables().push_back(variable);
        }
        SmartPtr<DataSource> b(new DataSource);
        b->info()->userName = "B";
        DsVariable z;
        z.setName("z");
        b->variables().push_back(z);
        view.dataSources().append(a);
        view.dataSources().append(b);
    }

    static QTreeWidget* tree(DialogGetVariable& dialog) { return dialog.findChild<QTreeWidget*>(); }

    // Finds a source row by its text. When a variable name is given, it returns that source's
    // child row of that name instead.
    static QTreeWidgetItem* row(DialogGetVariable& dialog, const QString& source,
                                const QString& variable = QString())
    {
        QTreeWidget* t = tree(dialog);
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = t->topLevelItem(i);
            if (top->text(0) != source)
                continue;
            if (variable.isEmpty())
                return top;
            for (int j = 0; j < top->childCount(); ++j) {
                if (top->child(j)->text(0) == variable)
                    return top->child(j);
            }
        }
        ADD_FAILURE() << "no row " << source.toStdString() << " " << variable.toStdString();
        return nullptr;
    }

    // Sets up the answer before getVariable opens the picker under the fixture's parent widget and
    // view. ok, when given, receives whether the picker was accepted.
    QString pick(const QString& current, const std::function<void(DialogGetVariable&)>& answer,
                 bool* ok = nullptr)
    {
        answerModal<DialogGetVariable>(answer);
        return DialogGetVariable::getVariable(parent.get(), &view, current, ok);
    }

    View view;
    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
};

// Sources are top-level rows in view order, with their variables as children. Only variable rows
// carry a UserRole reference of the form Source.variable, so A's y row holds "A.y".
TEST_F(DialogGetVariableTest, ShowsSourcesWithTheirVariablesAndReturnsTheDoubleClickedReference)
{
    bool ok = false;
    const QString chosen = pick(
        "",
        [this](DialogGetVariable& d) {
            EXPECT_EQ(d.windowTitle(), "Select Variable");
            QTreeWidget* t = tree(d);
            ASSERT_EQ(t->topLevelItemCount(), 2);
            EXPECT_EQ(t->topLevelItem(0)->text(0), "A");
            EXPECT_EQ(t->topLevelItem(1)->text(0), "B");
            QTreeWidgetItem* a = t->topLevelItem(0);
            ASSERT_EQ(a->childCount(), 2);
            EXPECT_EQ(a->child(0)->text(0), "x");
            EXPECT_EQ(a->child(1)->text(0), "y");
            EXPECT_EQ(a->child(1)->data(0, Qt::UserRole).toString(), "A.y");
            // Source rows open expanded, and nothing is selected when the current reference is
            // empty.
            EXPECT_TRUE(a->isExpanded());
            EXPECT_FALSE(a->data(0, Qt::UserRole).isValid());
            EXPECT_TRUE(t->selectedItems().isEmpty());
            emit t->itemDoubleClicked(row(d, "A", "x"), 0);
        },
        &ok);
    EXPECT_EQ(chosen, "A.x");
    EXPECT_TRUE(ok);
}

// A current reference of "A.y" makes that row current and selected, so Ok alone returns it.
TEST_F(DialogGetVariableTest, OpensOnTheCurrentReference)
{
    EXPECT_EQ(pick("A.y",
                   [this](DialogGetVariable& d) {
                       EXPECT_EQ(tree(d)->currentItem(), row(d, "A", "y"));
                       EXPECT_TRUE(row(d, "A", "y")->isSelected());
                       d.slotOk();
                   }),
              "A.y");
}

// A source row has no reference, so double-clicking it returns empty text yet still counts as
// accepted. Ok with no row behaves the same way. Cancel returns empty text and is not accepted.
TEST_F(DialogGetVariableTest, SourceRowOkWithoutChoiceAndCancelGiveEmptyText)
{
    struct Case
    {
        const char* name;
        std::function<void(DialogGetVariable&)> answer;
        bool ok;
    };
    const Case cases[] = {
        {"double click on a source row",
         [this](DialogGetVariable& d) { emit tree(d)->itemDoubleClicked(row(d, "B"), 0); }, true},
        // A choice of an earlier call is not kept.
        {"Ok without a row", [](DialogGetVariable& d) { d.slotOk(); }, true},
        {"Cancel after a choice",
         [this](DialogGetVariable& d) {
             tree(d)->setCurrentItem(row(d, "B", "z"));
             d.slotCancel();
         },
         false},
    };
    // An earlier call that chose a variable.
    EXPECT_EQ(pick("", [this](DialogGetVariable& d) {
                  tree(d)->setCurrentItem(row(d, "A", "x"));
                  d.slotOk();
              }),
              "A.x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ok is preset opposite to the expected value, so the check shows that pick wrote it.
        bool ok = !c.ok;
        EXPECT_EQ(pick("", c.answer, &ok), "");
        EXPECT_EQ(ok, c.ok);
    }
}

TEST_F(DialogGetVariableTest, WithoutAViewTheTreeIsEmpty)
{
    pick("", [](DialogGetVariable& d) { d.reject(); });
    // The first call built the picker with a view. This call passes none, so the rebuilt tree is
    // empty and even the current reference "A.x" gives empty text.
    answerModal<DialogGetVariable>([](DialogGetVariable& d) {
        EXPECT_EQ(d.findChild<QTreeWidget*>()->topLevelItemCount(), 0);
        d.slotOk();
    });
    EXPECT_EQ(DialogGetVariable::getVariable(parent.get(), nullptr, "A.x"), "");
}

// One picker is kept between calls, so a size given in one call is still there in the next.
TEST_F(DialogGetVariableTest, ReopensAtTheSizeItWasGiven)
{
    pick("", [](DialogGetVariable& d) {
        d.resize(431, 377);
        d.reject();
    });
    pick("", [](DialogGetVariable& d) {
        EXPECT_EQ(d.size(), QSize(431, 377));
        d.reject();
    });
}

// The kept picker is a child of the parent it was first made under. Replacing parent deletes the
// old widget, and Qt deletes its children with it. instance() then reports none until the next
// call makes a picker under the new parent.
TEST_F(DialogGetVariableTest, IsMadeAgainOnceItsParentIsGone)
{
    pick("", [](DialogGetVariable& d) { d.reject(); });
    DialogGetVariable* first = DialogGetVariable::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), parent.get());

    parent = std::make_unique<QWidget>();
    EXPECT_EQ(DialogGetVariable::instance(), nullptr);
    EXPECT_EQ(pick("A.x", [](DialogGetVariable& d) { d.slotOk(); }), "A.x");
    EXPECT_EQ(DialogGetVariable::instance()->parentWidget(), parent.get());
}

// Typing y in the find bar makes A.y, the first match, current, and Ok returns it.
TEST_F(DialogGetVariableTest, FindBarSearchesTheRebuiltRows)
{
    EXPECT_EQ(pick("",
                   [](DialogGetVariable& d) {
                       d.findChild<WidgetFindItem*>()->lineEdit()->setText("y");
                       d.slotOk();
                   }),
              "A.y");
    // The next call rebuilds the rows: the kept search finds the new ones and
    // steps through them without touching the old.
    DsVariable yy;
    yy.setName("yy");
    view.dataSources().back()->variables().push_back(yy);
    EXPECT_EQ(pick("",
                   [](DialogGetVariable& d) {
                       auto* bar = d.findChild<WidgetFindItem*>();
                       // The kept search text y now matches both y and yy. The bar sits on the
                       // first of the two, and one step moves it to B.yy.
                       EXPECT_EQ(bar->labelCount()->text(), "1/2");
                       bar->slotFind();
                       d.slotOk();
                   }),
              "B.yy");
}
