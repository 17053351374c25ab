// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "Manual/DialogHelp.h"
#include "DataSource/DataSources.h"
#include "Manual/PdfView.h"
#include "Manual/WidgetPdfViewPoppler.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using Quarn2D::DialogHelp;

TEST(DialogHelpTest, ManualLiesBesideTheProgramsFolderWithOutlineAndLinks)
{
    // programFolder() is joined to "../" without a separator, so it must end with one. cleanPath
    // normalises both paths before they are compared.
    const QString path = QString::fromStdString(Quarn2D::DataSources::programFolder()) + "../doc/Quarn2D.pdf";
    EXPECT_EQ(QDir::cleanPath(DialogHelp::manualPath()), QDir::cleanPath(path));
    std::unique_ptr<Poppler::Document> manual = Poppler::Document::load(path);
    ASSERT_TRUE(manual) << path.toStdString();
    const int pages = manual->numPages();
    ASSERT_GT(pages, 2);

    int depth = 0;
    int entries = 0;
    // walk is held in a std::function so the lambda can call itself through the reference it
    // captures.
    std::function<void(const QVector<Poppler::OutlineItem>&, int)> walk =
        [&](const QVector<Poppler::OutlineItem>& items, int level) {
            for (const Poppler::OutlineItem& item : items) {
                ++entries;
                depth = std::max(depth, level);
                const auto destination = item.destination();
                // An ASSERT inside the lambda returns only from this call of the lambda, not from
                // the test.
                ASSERT_TRUE(destination) << item.name().toStdString();
                EXPECT_GE(destination->pageNumber(), 1) << item.name().toStdString();
                EXPECT_LE(destination->pageNumber(), pages) << item.name().toStdString();
                walk(item.children(), level + 1);
            }
        };
    // Top-level entries count as level 1, so a depth of at least 2 proves that nested entries
    // exist.
    walk(manual->outline(), 1);
    EXPECT_GE(depth, 2);
    EXPECT_GT(entries, 5);

    // The contents page: its entries jump to later pages of the document.
    int links = 0;
    for (int index = 0; index < pages; ++index) {
        for (const auto& link : manual->page(index)->links()) {
            // Only Goto links are counted. The type check is what lets the cast below treat the
            // link as a LinkGoto.
            if (link->linkType() != Poppler::Link::Goto)
                continue;
            const int target = static_cast<const Poppler::LinkGoto*>(link.get())->destination().pageNumber();
            EXPECT_GE(target, 1);
            EXPECT_LE(target, pages);
            ++links;
        }
    }
    // The test expects at least as many internal links as outline entries, one per contents entry.
    EXPECT_GE(links, entries);
}

TEST(DialogHelpTest, WindowHoldsTheManualWhateverTheWorkingFolder)
{
    const QString saved = QDir::currentPath();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    DialogHelp help(nullptr);
    // The working folder is restored right after construction, so the manual has to be found and
    // loaded while it points elsewhere.
    QDir::setCurrent(saved);

    EXPECT_EQ(help.windowTitle(), "Quarn2D Help");
    EXPECT_EQ(help.size(), QSize(900, 800));
    Quarn2D::WidgetPdfViewPoppler* viewer = help.viewer();
    ASSERT_NE(viewer->document(), nullptr);
    EXPECT_EQ(viewer->pageView()->pageCount(), viewer->document()->numPages());
    EXPECT_GT(viewer->tableOfContents()->topLevelItemCount(), 0);
    // The viewer starts in fit width on page 1, and only the fit width button is checked.
    EXPECT_TRUE(viewer->fitWidthButton()->isChecked());
    EXPECT_FALSE(viewer->fitPageButton()->isChecked());
    EXPECT_EQ(viewer->pageField()->text(), "1");
    EXPECT_EQ(viewer->pageView()->zoomMode(), Quarn2D::PdfView::ZoomFitWidth);
}

TEST(DialogHelpTest, CloseOnlyHidesTheWindow)
{
    DialogHelp help(nullptr);
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    QPushButton* close = nullptr;
    // The Close button is found by its text, because no pointer to it is exposed.
    for (QPushButton* button : help.findChildren<QPushButton*>())
        if (button->text() == "Close")
            close = button;
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
    help.show();
    // Showing the window again finds the document still loaded, so hiding it did not drop the
    // document.
    EXPECT_NE(help.viewer()->document(), nullptr);
}
