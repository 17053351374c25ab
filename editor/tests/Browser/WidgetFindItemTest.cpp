// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
// The search bar over a tree: hits at every level, stepping with wrap-around
// and the counter.
#include "Browser/WidgetFindItem.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Quarn2D;

namespace {

// Rows in tree order: Alpha, Group, "the ALPHA child" (under Group), Beta,
// "xalphax". Three of them hold "alpha" in some letter case.
struct Fixture
{
    QWidget host;
    QTreeWidget* tree = new QTreeWidget(&host);
    WidgetFindItem* bar = new WidgetFindItem(&host, tree);
    QTreeWidgetItem* alpha = nullptr;
    QTreeWidgetItem* child = nullptr;
    QTreeWidgetItem* last = nullptr;

    Fixture()
    {
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
        alpha = new QTreeWidgetItem(tree, {"Alpha"});
        auto* group = new QTreeWidgetItem(tree, {"Group"});
        child = new QTreeWidgetItem(group, {"the ALPHA child"});
        new QTreeWidgetItem(tree, {"Beta"});
        last = new QTreeWidgetItem(tree, {"xalphax"});
    }

    QTreeWidgetItem* selectedOnly() const
    {
        const QList<QTreeWidgetItem*> selected = tree->selectedItems();
        return selected.size() == 1 ? selected.front() : nullptr;
    }
    QString counter() const { return bar->labelCount()->text(); }
};

} // namespace

TEST(WidgetFindItemTest, StepsThroughCaseInsensitiveHitsOfAllLevelsWithWrapAround)
{
    Fixture f;
    QTest::keyClicks(f.bar->lineEdit(), "aLPHa");
    EXPECT_EQ(f.selectedOnly(), f.alpha);
    EXPECT_EQ(f.counter(), "1/3");

    struct Step
    {
        QToolButton* button;
        QTreeWidgetItem* selected;
        const char* counter;
    };
    const Step steps[] = {
        {f.bar->buttonForward(), f.child, "2/3"}, {f.bar->buttonForward(), f.last, "3/3"},
        {f.bar->buttonForward(), f.alpha, "1/3"}, {f.bar->buttonBack(), f.last, "3/3"},
        {f.bar->buttonBack(), f.child, "2/3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.counter);
        QTest::mouseClick(step.button, Qt::LeftButton);
        EXPECT_EQ(f.selectedOnly(), step.selected);
        EXPECT_EQ(f.counter(), step.counter);
    }
}

TEST(WidgetFindItemTest, TextWithoutHitClearsTheSelectionAndCountsZero)
{
    Fixture f;
    f.bar->lineEdit()->setText("beta");
    ASSERT_NE(f.selectedOnly(), nullptr);
    EXPECT_EQ(f.counter(), "1/1");

    f.bar->lineEdit()->setText("gamma");
    EXPECT_TRUE(f.tree->selectedItems().isEmpty());
    EXPECT_EQ(f.counter(), "0/0");

    // Forward rewrites 0/0; back goes to index -1 and leaves the counter.
    f.bar->labelCount()->setText("mark");
    QTest::mouseClick(f.bar->buttonForward(), Qt::LeftButton);
    EXPECT_EQ(f.counter(), "0/0");
    f.bar->labelCount()->setText("mark");
    QTest::mouseClick(f.bar->buttonBack(), Qt::LeftButton);
    EXPECT_EQ(f.counter(), "mark");
    EXPECT_TRUE(f.tree->selectedItems().isEmpty());
}

TEST(WidgetFindItemTest, ErasedFieldKeepsTheLastSearchUntilClear)
{
    Fixture f;
    QTest::keyClicks(f.bar->lineEdit(), "xa");
    EXPECT_EQ(f.selectedOnly(), f.last);
    EXPECT_EQ(f.counter(), "1/1");

    // Erasing letter by letter searches "x" again, then nothing for "".
    QTest::keyClick(f.bar->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(f.counter(), "1/1");
    QTest::keyClick(f.bar->lineEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(f.bar->lineEdit()->text().isEmpty());
    EXPECT_EQ(f.selectedOnly(), f.last);
    EXPECT_EQ(f.counter(), "1/1");
    QTest::keyClick(f.bar->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.selectedOnly(), f.last);

    // reload() runs the last text over rebuilt rows.
    auto* added = new QTreeWidgetItem(f.tree, {"Box"});
    f.bar->reload();
    EXPECT_EQ(f.counter(), "1/2");
    QTest::keyClick(f.bar->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.selectedOnly(), added);

    f.bar->clear();
    EXPECT_TRUE(f.bar->lineEdit()->text().isEmpty());
    EXPECT_EQ(f.counter(), "2/2");
    EXPECT_EQ(f.selectedOnly(), added);
    // No text and no hits: the counter shows the bare count.
    QTest::mouseClick(f.bar->buttonForward(), Qt::LeftButton);
    EXPECT_EQ(f.counter(), "0");
    EXPECT_TRUE(f.tree->selectedItems().isEmpty());
}
