// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "Manual/WidgetPdfViewPoppler.h"
#include "Kit/QwtComboBox.h"
#include "Manual/PdfView.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using Quarn2D::PdfView;
using Quarn2D::QwtComboBox;
using Quarn2D::WidgetPdfViewPoppler;

namespace {

// Each test gets a fresh parentless viewer loaded from the fixture directory, so every check reads
// widget state directly instead of waiting for paints.
class WidgetPdfViewPopplerTest : public ::testing::Test
{
protected:
    // The viewer stays hidden: no page label is visible, so zooming to 400 %
    // draws no page-sized placeholders and starts no renders.
    void SetUp() override
    {
        mViewer.setDocument(QString(QUARN_PDF_FIXTURES) + "pages16.pdf");
        // An assert in SetUp ends the test before its body runs, so every test below may assume a
        // loaded document.
        ASSERT_NE(mViewer.document(), nullptr);
    }

    PdfView* view() const { return mViewer.pageView(); }

    // Clearing first makes the keystrokes replace the combo's text rather than append to it, and
    // Return commits the entry the way a user would.
    void typeZoom(const QString& text)
    {
        QLineEdit* edit = mViewer.zoomCombo()->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    WidgetPdfViewPoppler mViewer{nullptr};
};

} // namespace

// Fit width is switched on first so the test can show that picking a list entry turns both fit
// buttons off.
TEST_F(WidgetPdfViewPopplerTest, ChosenZoomEntrySetsAFixedFactor)
{
    mViewer.slotFitWidth();
    ASSERT_TRUE(mViewer.fitWidthButton()->isChecked());
    QwtComboBox* combo = mViewer.zoomCombo();
    const int index = combo->findText("150%");
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    // In Qt, setCurrentIndex alone does not emit activated, so the test emits it by hand; the list
    // entry reads 150% while the committed text is reformatted as 150 %.
    emit combo->activated(index);
    EXPECT_DOUBLE_EQ(view()->zoomFactor(), 1.5);
    EXPECT_EQ(view()->zoomMode(), PdfView::ZoomFactor);
    EXPECT_EQ(combo->currentText(), "150 %");
    EXPECT_FALSE(mViewer.fitWidthButton()->isChecked());
    EXPECT_FALSE(mViewer.fitPageButton()->isChecked());
}

TEST_F(WidgetPdfViewPopplerTest, TypedZoomIsReadAndClamped)
{
    struct Case
    {
        const char* typed;
        double zoom;
        const char* shown;
    };
    // 500 is clamped to 4.0, unreadable text ends at 0.25, and a trailing space and percent sign
    // are accepted, as 120 % gives 1.2.
    const Case cases[] = {
        {"500", 4.0, "400 %"}, {"abc", 0.25, "25 %"}, {"75", 0.75, "75 %"}, {"120 %", 1.2, "120 %"}};
    const int entries = mViewer.zoomCombo()->count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeZoom(c.typed);
        EXPECT_DOUBLE_EQ(view()->zoomFactor(), c.zoom);
        EXPECT_EQ(view()->zoomMode(), PdfView::ZoomFactor);
        EXPECT_EQ(mViewer.zoomCombo()->currentText(), c.shown);
        // An unchanged entry count shows that typed values are applied without being added to the
        // list.
        EXPECT_EQ(mViewer.zoomCombo()->count(), entries);
    }
}

TEST_F(WidgetPdfViewPopplerTest, HeldZoomButtonStepsWithTheTimer)
{
    struct Case
    {
        const char* name;
        int from;
        int button;
        int ticks;
        double zoom;
        const char* shown;
    };
    // From 100 %, ten ticks give 111 % and no ticks give 99 %, so one 1 % step comes from the
    // button itself and each tick adds another; from 400 % the steps stop at the ceiling.
    const Case cases[] = {
        {"ten ticks in", 100, 1, 10, 1.11, "111 %"},
        {"short click out", 100, 2, 0, 0.99, "99 %"},
        {"in at the top", 400, 1, 3, 4.0, "400 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mViewer.slotZoom(c.from);
        mViewer.slotZoomPress(c.button);
        EXPECT_TRUE(mViewer.zoomTimer()->isActive());
        EXPECT_EQ(mViewer.zoomTimer()->interval(), 20);
        // Timeouts are called directly instead of waiting on the 20 ms timer, so the step count is
        // exact.
        for (int i = 0; i < c.ticks; ++i)
            mViewer.slotZoomTimeout();
        mViewer.slotZoomRelease(c.button);
        EXPECT_FALSE(mViewer.zoomTimer()->isActive());
        // Repeated 0.01 steps are not exact in binary floating point, hence the tolerance.
        EXPECT_NEAR(view()->zoomFactor(), c.zoom, 1e-9);
        EXPECT_EQ(mViewer.zoomCombo()->currentText(), c.shown);
    }
}

TEST_F(WidgetPdfViewPopplerTest, PageFieldGoesToTheTypedPage)
{
    struct Case
    {
        const char* text;
        int page;
    };
    // The field is one-based and the page index zero-based, so 12 opens index 11; zero, a word, a
    // negative number and a value beyond int all fall back to index 0, shown as 1.
    const Case cases[] = {{"12", 11}, {"0", 0}, {"word", 0}, {"-5", 0}, {"99999999999", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        view()->setCurrentPage(5);
        ASSERT_EQ(view()->firstPage(), 5);
        // setText with no key press is enough, so the jump follows the text change itself.
        mViewer.pageField()->setText(c.text);
        EXPECT_EQ(view()->firstPage(), c.page);
        EXPECT_EQ(mViewer.currentPage(), c.page);
        EXPECT_EQ(mViewer.pageField()->text(), QString::number(c.page + 1));
    }
}

TEST_F(WidgetPdfViewPopplerTest, OutlineEntryScrollsToItsPage)
{
    QTreeWidget* contents = mViewer.tableOfContents();
    ASSERT_EQ(contents->topLevelItemCount(), 4);
    QTreeWidgetItem* chapter1 = contents->topLevelItem(0);
    EXPECT_EQ(chapter1->text(0), "Chapter 1");
    ASSERT_EQ(chapter1->childCount(), 1);
    // The outline keeps a one-based page number in UserRole, so the entry holding 5 scrolls to
    // index 4.
    EXPECT_EQ(chapter1->child(0)->data(0, Qt::UserRole).toInt(), 2);

    QTreeWidgetItem* chapter2 = contents->topLevelItem(1);
    EXPECT_EQ(chapter2->data(0, Qt::UserRole).toInt(), 5);
    emit contents->itemDoubleClicked(chapter2, 0);
    EXPECT_EQ(view()->firstPage(), 4);
    // The slider advances by the scaled page height plus 10 per page, so index 4 sits at four such
    // strides.
    EXPECT_EQ(view()->slider()->value(), 4 * (view()->scaledPageSize().height() + 10));
    EXPECT_EQ(mViewer.pageField()->text(), "5");
}

TEST_F(WidgetPdfViewPopplerTest, NavigationButtonsAndFitModes)
{
    mViewer.slotNextPage();
    mViewer.slotNextPage();
    // Two steps forward from index 0 reach index 2, and one back leaves index 1, shown in the
    // field as 2.
    EXPECT_EQ(view()->firstPage(), 2);
    mViewer.slotPrevPage();
    EXPECT_EQ(mViewer.pageField()->text(), "2");

    QTest::mouseClick(mViewer.fitPageButton(), Qt::LeftButton);
    EXPECT_EQ(view()->zoomMode(), PdfView::ZoomFitPage);
    EXPECT_TRUE(mViewer.fitPageButton()->isChecked());
    EXPECT_FALSE(mViewer.fitWidthButton()->isChecked());
    // Fit keeps the page at the top.
    EXPECT_EQ(view()->firstPage(), 1);
    QTest::mouseClick(mViewer.fitWidthButton(), Qt::LeftButton);
    EXPECT_EQ(view()->zoomMode(), PdfView::ZoomFitWidth);
    EXPECT_TRUE(mViewer.fitWidthButton()->isChecked());
    EXPECT_FALSE(mViewer.fitPageButton()->isChecked());
    // In fit mode the combo shows the computed factor truncated to whole percent; the 1e-9 keeps a
    // product such as 56.9999999 from losing a percent.
    EXPECT_EQ(mViewer.zoomCombo()->currentText(),
              QString("%1 %").arg(int(view()->zoomFactor() * 100 + 1e-9)));
}

TEST_F(WidgetPdfViewPopplerTest, MissingFileLeavesAnEmptyViewer)
{
    mViewer.setDocument(QString(QUARN_PDF_FIXTURES) + "missing.pdf");
    EXPECT_EQ(mViewer.document(), nullptr);
    EXPECT_EQ(mViewer.tableOfContents()->topLevelItemCount(), 0);
    // Every page label slot must stay hidden, and neither paging nor typing a page may move the
    // slider.
    for (int slot = 0; slot < PdfView::SlotCount; ++slot)
        EXPECT_TRUE(view()->pageLabel(slot)->isHidden()) << slot;
    const int position = view()->slider()->value();
    mViewer.slotNextPage();
    mViewer.pageField()->setText("3");
    EXPECT_EQ(view()->slider()->value(), position);
}
