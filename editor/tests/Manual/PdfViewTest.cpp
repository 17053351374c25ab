// SPDX-License-Identifier: GPL-3.0-or-later
// Runs offscreen.
#include "Manual/PdfRenderThread.h"
#include "Manual/PdfView.h"
#include "Kit/QwtScrollArea.h"

#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

using Quarn2D::PdfView;

namespace {

std::unique_ptr<Poppler::Document> loadFixture(const char* name)
{
    // QUARN_PDF_FIXTURES is joined directly to the file name, so it must end with a separator.
    return Poppler::Document::load(QString(QUARN_PDF_FIXTURES) + name);
}

// A shown view of the given size; the tests drive its timer by hand.
class PdfViewTest : public ::testing::Test
{
protected:
    // The size must settle and any earlier render must end before the document changes. The timer
    // is then stopped so that only the test starts renders.
    void open(const char* fixture, int width = 900, int height = 700)
    {
        std::unique_ptr<Poppler::Document> document = loadFixture(fixture);
        ASSERT_TRUE(document) << fixture;
        mView.resize(width, height);
        mView.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mView));
        // This waits up to 5 s for the window system to apply the requested size.
        ASSERT_TRUE(QTest::qWaitFor([&] { return mView.size() == QSize(width, height); }, 5000));
        mView.waitRender();
        mView.setDocument(document.get());
        // The view keeps only the raw pointer, so the fixture holds the document. Because
        // mDocument is declared before mView, the view is destroyed first.
        mDocument = std::move(document);
        mView.rerenderTimer()->stop();
    }

    // The forced render of the timer, waited for, with the layout settled.
    void renderAll()
    {
        // The timer's slot is called directly, and the wait lasts up to 20 s for the render to
        // end.
        mView.slotTimeoutRerender();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !mView.isRendering(); }, 20000));
        // Pending events are handled so that the finished images reach the labels and the layout
        // updates.
        QApplication::processEvents();
    }

    // A page takes its scaled height plus a 10 px gap on the slider. At a height of 590 the stride
    // is 600.
    int stride() const { return mView.scaledPageSize().height() + 10; }

    // A mouse event sent to the widget under the point, as the window
    // system would; the labels pass it on to the view.
    void mouse(QEvent::Type type, const QPoint& inView, Qt::MouseButtons buttons = Qt::NoButton)
    {
        // The deepest child under the point gets the event, falling back to the view itself, as
        // the window system would deliver it.
        QWidget* target = mView.childAt(inView);
        if (!target)
            target = &mView;
        const QPointF local = target->mapFrom(&mView, inView);
        // Moves carry no changed button. Presses and releases are always of the left button.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // The view point at (fx, fy) of the page shown in slot 0.
    QPoint pagePoint(double fx, double fy) const
    {
        QLabel* label = mView.pageLabel(0);
        const QSize pixmap = label->pixmap().size();
        // The pixmap is centred in its label, so half of the spare width and height is added
        // before the fraction of the pixmap.
        const QPoint inLabel((label->width() - pixmap.width()) / 2 + int(fx * pixmap.width()),
                             (label->height() - pixmap.height()) / 2 + int(fy * pixmap.height()));
        return label->mapTo(&mView, inLabel);
    }

    std::unique_ptr<Poppler::Document> mDocument;
    PdfView mView{nullptr};
};

} // namespace

TEST_F(PdfViewTest, FitWidthLeavesThirtyPixelsAndReportsTheZoom)
{
    open("pages16.pdf");
    // 612 points is the fixture's page width. At 96 dpi this is 816 px.
    const int page = mView.pageSize().width();
    EXPECT_EQ(page, int(mView.physicalDpiX() * 612 / 72.0));
    mView.resize(page + 30, 700);
    QTRY_COMPARE(mView.width(), page + 30);
    mView.setZoomMode(PdfView::ZoomFitWidth);
    // At a view width of page plus 30, fit width gives a zoom of exactly 1.0. At 2 × page plus 30
    // it gives 2.0.
    EXPECT_DOUBLE_EQ(mView.zoomFactor(), 1.0);

    QSignalSpy zoom(&mView, &PdfView::signalZoomChanged);
    mView.resize(2 * page + 30, 700);
    QTRY_COMPARE(mView.width(), 2 * page + 30);
    EXPECT_DOUBLE_EQ(mView.zoomFactor(), 2.0);
    ASSERT_FALSE(zoom.isEmpty());
    EXPECT_DOUBLE_EQ(zoom.last().at(0).toDouble(), 2.0);
    EXPECT_EQ(mView.scaledPageSize().width(), 2 * page);
}

TEST_F(PdfViewTest, SliderPositionPicksTheFirstPageAndItsOffset)
{
    open("pages16.pdf");
    // 590.5 divided by the page height, once scaled and truncated, gives a page height of exactly
    // 590 and a stride of 600.
    mView.setZoomFactor(590.5 / mView.pageSize().height());
    ASSERT_EQ(mView.scaledPageSize().height(), 590);
    renderAll();

    QSignalSpy pageChanged(&mView, &PdfView::signalPageChanged);
    // 1250 = 2 × 600 + 50, so the first page is 2 and the area is scrolled 50 px into it.
    mView.slider()->setValue(1250);
    ASSERT_EQ(pageChanged.size(), 1);
    EXPECT_EQ(pageChanged.at(0).at(0).toInt(), 2);
    EXPECT_EQ(mView.firstPage(), 2);
    renderAll();
    for (int slot = 0; slot < PdfView::SlotCount; ++slot) {
        SCOPED_TRACE(slot);
        // Each of the SlotCount slots shows the next page, from 2 upward.
        EXPECT_EQ(mView.slotRenderedPage(slot), 2 + slot);
        EXPECT_FALSE(mView.pageLabel(slot)->isHidden());
    }
    EXPECT_EQ(mView.scrollArea()->verticalScrollBar()->value(), 50);
    // The label's top sits at the 10 px gap minus the 50 px scroll.
    EXPECT_EQ(mView.pageLabel(0)->mapTo(mView.scrollArea()->viewport(), QPoint(0, 0)).y(), 10 - 50);
}

TEST_F(PdfViewTest, ShortDocumentHidesTheSpareLabels)
{
    open("pages3.pdf");
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(mView.pageLabel(slot)->isHidden()) << slot;
    // A document of 3 pages leaves slot 3 with nothing to show, so that label is hidden.
    EXPECT_TRUE(mView.pageLabel(3)->isHidden());
    EXPECT_EQ(mView.pageCount(), 3);
}

TEST_F(PdfViewTest, ClickOnALinkScrollsToItsPage)
{
    struct Case
    {
        const char* name;
        PdfView::EZoomMode mode;
        int width;
    };
    // In fit page the page is narrower than its label and drawn centred.
    const Case cases[] = {{"fixed", PdfView::ZoomFactor, 900}, {"fit page", PdfView::ZoomFitPage, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens the fixture again at its own width.
        open("pages16.pdf", c.width, 600);
        mView.setZoomMode(c.mode);
        renderAll();
        if (c.mode == PdfView::ZoomFitPage) {
            // A spare width of more than 200 px ensures that the centring offset in pagePoint
            // matters.
            ASSERT_GT(mView.pageLabel(0)->width() - mView.pageLabel(0)->pixmap().width(), 200);
        }

        // The link spans 0.1 to 0.3 of the width and 0.2 to 0.3 of the height.
        mouse(QEvent::MouseMove, pagePoint(0.05, 0.25));
        // A link target of -1 means no link lies under the mouse.
        EXPECT_EQ(mView.linkTarget(), -1);
        EXPECT_EQ(mView.cursor().shape(), Qt::ArrowCursor);
        mouse(QEvent::MouseMove, pagePoint(0.12, 0.25));
        EXPECT_EQ(mView.linkTarget(), 7);
        EXPECT_EQ(mView.cursor().shape(), Qt::PointingHandCursor);

        mouse(QEvent::MouseButtonPress, pagePoint(0.12, 0.25), Qt::LeftButton);
        // The link's target 7 is a 1-based page number. The slider goes to (7 − 1) × stride, and
        // the first page becomes 6.
        EXPECT_EQ(mView.slider()->value(), 6 * stride());
        EXPECT_EQ(mView.firstPage(), 6);
        mouse(QEvent::MouseButtonRelease, pagePoint(0.12, 0.25));
        // A press on a link sets no drag cursor, so none is left after the release.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The slider is reset to 0 so the next case starts from the first page.
        mView.slider()->setValue(0);
    }
}

TEST_F(PdfViewTest, DraggingMovesThePagesWithTheMouse)
{
    open("pages16.pdf");
    renderAll();
    mView.slider()->setValue(500);
    // The press is made with the slider at 500. It starts a drag, shown by the closed hand
    // override cursor.
    mouse(QEvent::MouseButtonPress, QPoint(300, 400), Qt::LeftButton);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    mouse(QEvent::MouseMove, QPoint(300, 300), Qt::LeftButton);
    // Moving 100 px up scrolls 100 further, to 600. The next move, 50 px down, brings it back to
    // 550.
    EXPECT_EQ(mView.slider()->value(), 600);
    mouse(QEvent::MouseMove, QPoint(300, 350), Qt::LeftButton);
    EXPECT_EQ(mView.slider()->value(), 550);
    mouse(QEvent::MouseButtonRelease, QPoint(300, 350));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Moving after the release scrolls nothing.
    mouse(QEvent::MouseMove, QPoint(300, 100));
    // With no drag in progress, a move does not change the slider.
    EXPECT_EQ(mView.slider()->value(), 550);
}

TEST_F(PdfViewTest, WheelScrollsTheSlider)
{
    open("pages16.pdf");
    mView.slider()->setValue(100);
    // One notch of -120 scrolls 60 down, and +120 scrolls 60 back. Without Ctrl the zoom is
    // untouched.
    mView.slotWheel(-120);
    EXPECT_EQ(mView.slider()->value(), 160);
    mView.slotWheel(120);
    EXPECT_EQ(mView.slider()->value(), 100);
    EXPECT_DOUBLE_EQ(mView.zoomFactor(), 1.0);
}

// Without a document: a zoom of 4.0 would otherwise draw page-sized
// placeholders sixteen times the area of the page.
TEST_F(PdfViewTest, CtrlWheelZoomsWithinItsLimits)
{
    // No document is set, so zooming draws no page-sized placeholders.
    mView.show();
    QTest::keyPress(&mView, Qt::Key_Control);
    struct Case
    {
        double from;
        int wheel;
        double to;
    };
    // Each notch multiplies or divides the zoom by 1.05, limited to the range 0.25 to 4.0. Even at
    // a limit, one zoom signal is emitted.
    const Case cases[] = {{1.0, 120, 1.05}, {1.0, -120, 1.0 / 1.05}, {4.0, 120, 4.0}, {0.25, -120, 0.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        mView.setZoomFactor(c.from);
        QSignalSpy zoom(&mView, &PdfView::signalZoomChanged);
        mView.slotWheel(c.wheel);
        EXPECT_DOUBLE_EQ(mView.zoomFactor(), c.to);
        ASSERT_EQ(zoom.size(), 1);
        EXPECT_DOUBLE_EQ(zoom.at(0).at(0).toDouble(), c.to);
        EXPECT_EQ(mView.zoomMode(), PdfView::ZoomFactor);
        // Ctrl-zoom switches to a fixed factor and starts the rerender timer.
        EXPECT_TRUE(mView.rerenderTimer()->isActive());
    }
    QTest::keyRelease(&mView, Qt::Key_Control);
    mView.setZoomFactor(1.0);
    mView.slotWheel(120);
    // Once Ctrl is released, the wheel no longer zooms.
    EXPECT_DOUBLE_EQ(mView.zoomFactor(), 1.0);
}

TEST_F(PdfViewTest, ViewNarrowerThanTheMarginRendersAtTheSmallestZoom)
{
    // A window keeps its layout's minimum size; a child, as in the manual
    // window's splitter, can be narrower.
    QWidget window;
    window.resize(300, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::unique_ptr<Poppler::Document> document = loadFixture("pages16.pdf");
    ASSERT_TRUE(document);
    PdfView view(&window);
    // The 20 px view is narrower than the 30 px margin, so fit width alone would give no positive
    // width.
    view.setGeometry(0, 0, 20, 300);
    view.show();
    ASSERT_EQ(view.width(), 20);
    view.setDocument(document.get());
    view.setZoomMode(PdfView::ZoomFitWidth);
    // Both fit modes are expected to fall to 0.01, with a scaled page size that stays positive.
    EXPECT_DOUBLE_EQ(view.zoomFactor(), 0.01);
    view.setZoomMode(PdfView::ZoomFitPage);
    EXPECT_DOUBLE_EQ(view.zoomFactor(), 0.01);
    EXPECT_GT(view.scaledPageSize().width(), 0);
    EXPECT_GT(view.scaledPageSize().height(), 0);
    view.slotTimeoutRerender();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isRendering(); }, 20000));
    // Slot 0 renders page 0 even at this smallest zoom.
    EXPECT_EQ(view.slotRenderedPage(0), 0);
    EXPECT_FALSE(view.renderThread()->image(0).isNull());
}

TEST_F(PdfViewTest, NavigationWithoutADocumentDoesNothing)
{
    mView.show();
    const int before = mView.slider()->value();
    // With no document, page changes leave the slider where it was, and no label gets a pixmap.
    mView.setCurrentPage(5);
    mView.goToNextPage();
    EXPECT_EQ(mView.slider()->value(), before);
    mView.waitRender();
    for (int slot = 0; slot < PdfView::SlotCount; ++slot)
        EXPECT_TRUE(mView.pageLabel(slot)->pixmap().isNull());
}

TEST_F(PdfViewTest, PageIndexesPastTheEndsAreClamped)
{
    open("pages16.pdf");
    mView.setCurrentPage(static_cast<unsigned int>(-1));
    // The all-ones unsigned value ends at position 0, while 0x7fffffff below ends at the maximum.
    EXPECT_EQ(mView.slider()->value(), 0);
    // 2^31 - 1 pages of any height pass the int range: the last position.
    mView.setCurrentPage(0x7fffffffu);
    EXPECT_EQ(mView.slider()->value(), mView.slider()->maximum());
    mView.setCurrentPage(3);
    mView.goToNextPage();
    // From page 3, next goes to 4. Two steps back then reach 2.
    EXPECT_EQ(mView.firstPage(), 4);
    mView.goToPreviousPage();
    mView.goToPreviousPage();
    EXPECT_EQ(mView.firstPage(), 2);
}

// The worker is held at the start of each run, so the view can be changed
// while it renders.
class PdfRenderCycleTest : public PdfViewTest
{
protected:
    void SetUp() override
    {
        // Each run first counts itself and then blocks on the semaphore until the test releases
        // one permit.
        mView.renderThread()->setRunHook([this] {
            ++mRuns;
            mGate.acquire();
        });
    }

    void TearDown() override
    {
        // The spare permits let any held or later run go on, and waitRender keeps a run from
        // outliving the fixture.
        mGate.release(100);
        mView.waitRender();
    }

    std::atomic<int> mRuns{0};
    QSemaphore mGate;
};

TEST_F(PdfRenderCycleTest, RequestDuringARunStartsOneNewRunAndDropsTheOldImages)
{
    open("pages16.pdf");
    mView.slotTimeoutRerender();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mRuns == 1; }, 10000));
    EXPECT_TRUE(mView.isRendering());
    // With the first page 0, the wanted pages are 0 to 3, one for each slot.
    EXPECT_EQ(mView.wantedPages(), (std::set<int>{0, 1, 2, 3}));

    mView.slider()->setValue(3 * stride());
    // Scrolling to page 3 during a run only marks that a new render is needed.
    EXPECT_TRUE(mView.renderAgain());
    // While a run is held, the timeout starts no second run in parallel, and the run count stays
    // 1.
    mView.slotTimeoutRerender();
    QTest::qWait(50);
    EXPECT_EQ(mRuns, 1);
    EXPECT_TRUE(mView.renderThread()->isRunning());
    EXPECT_EQ(mView.wantedPages(), (std::set<int>{3, 4, 5, 6}));

    qint64 placeholders[PdfView::SlotCount];
    // The cache keys identify the placeholder pixmaps, so they can be compared after the next run.
    for (int slot = 0; slot < PdfView::SlotCount; ++slot)
        placeholders[slot] = mView.pageLabel(slot)->pixmap().cacheKey();
    // One permit ends the first run. The view starts the second run on its own.
    mGate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mRuns == 2; }, 10000));
    EXPECT_TRUE(mView.isRendering());
    EXPECT_FALSE(mView.renderAgain());
    for (int slot = 0; slot < PdfView::SlotCount; ++slot) {
        SCOPED_TRACE(slot);
        // -1 shows that the first run's images, of pages 0 to 3, were not applied.
        EXPECT_EQ(mView.slotRenderedPage(slot), -1);
        // Still the placeholder of the wanted page, not an image of the old run.
        EXPECT_EQ(mView.pageLabel(slot)->pixmap().cacheKey(), placeholders[slot]);
    }

    mGate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mView.isRendering(); }, 20000));
    EXPECT_EQ(mRuns, 2);
    for (int slot = 0; slot < PdfView::SlotCount; ++slot) {
        // Only the second run's images are applied, pages 3 to 6. Rendering ends after exactly two
        // runs.
        EXPECT_EQ(mView.slotRenderedPage(slot), 3 + slot) << slot;
        EXPECT_NE(mView.pageLabel(slot)->pixmap().cacheKey(), placeholders[slot]) << slot;
    }
}

TEST_F(PdfRenderCycleTest, WaitRenderReturnsWhenIdleAndWaitsForARun)
{
    // Before any document is set, waitRender is expected to return at once.
    mView.waitRender();
    open("pages3.pdf");
    mView.slotTimeoutRerender();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mRuns >= 1; }, 10000));
    EXPECT_TRUE(mView.renderThread()->isRunning());
    // Two permits are released, so that one extra run cannot block waitRender.
    mGate.release(2);
    mView.waitRender();
    EXPECT_FALSE(mView.renderThread()->isRunning());
    // Page 2, the last page of the 3-page fixture, has been rendered.
    EXPECT_FALSE(mView.renderThread()->image(2).isNull());
}

TEST(PdfViewQuitTest, EndOfTheEventLoopWaitsForARunningRender)
{
    // The editor never deletes its windows, so the end of the event loop is
    // the last point at which a render can be waited for.
    std::unique_ptr<Poppler::Document> document = loadFixture("pages3.pdf");
    ASSERT_TRUE(document);
    QSemaphore gate;
    // Connected before the view's own: lets the held run go on, which the
    // view then waits for.
    QMetaObject::Connection release = QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { gate.release(); });
    PdfView view(nullptr);
    // The run blocks until the aboutToQuit handler connected above releases the gate.
    view.renderThread()->setRunHook([&] { gate.acquire(); });
    view.setDocument(document.get());
    view.slotTimeoutRerender();
    ASSERT_TRUE(view.renderThread()->isRunning());
    // quit is queued, so exec starts the loop and then returns once aboutToQuit has been handled.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
    // The handler refers to the local gate, so it is disconnected before the gate goes out of
    // scope.
    QObject::disconnect(release);
    EXPECT_FALSE(view.renderThread()->isRunning());
    // Read only once the run has ended.
    if (!view.renderThread()->isRunning()) {
        EXPECT_FALSE(view.renderThread()->image(2).isNull());
    }
    // Extra permits let any later run pass the hook before the view is destroyed.
    gate.release(10);
}
