// SPDX-License-Identifier: GPL-3.0-or-later
// Construction, document, geometry, page slots and the render cycle.
#include "PdfView.h"

#include "Kit/QwtScrollArea.h"
#include "PdfRenderThread.h"

#include <poppler-qt6.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace Quarn2D {

namespace {

// Below this a fit zoom would reach the renderer as a zero or negative
// resolution and the placeholder as a negative size.
constexpr double MinimumZoom = 0.01;

} // namespace

// Builds a scroll area holding a fixed column of page labels, with a separate vertical scroll bar
// beside it that decides which pages those labels show.
PdfView::PdfView(QWidget* parent)
    : QWidget(parent)
{
    // Tracking is turned on here and on the content and labels, so move events arrive without a
    // button held.
    setMouseTracking(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    mpScrollArea = new QwtScrollArea(this);
    mpScrollArea->setStyleSheet("background-color: #555555;");
    mpScrollArea->setAlignment(Qt::AlignHCenter);
    mpScrollArea->setWidgetResizable(true);
    // The area's own vertical bar is hidden because there are only SlotCount labels; mpSlider
    // stands for the whole document instead.
    mpScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mpScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mpScrollArea->setMouseTracking(true);

    mpContent = new QWidget(mpScrollArea);
    mpContent->setMouseTracking(true);
    mpContentLayout = new QVBoxLayout(mpContent);
    mpContentLayout->setContentsMargins(10, 10, 10, 10);
    mpContentLayout->setSpacing(10);
    // The labels are created once and reused for whichever pages lie at the top, so a long
    // document needs no more widgets.
    for (PageSlot& slot : mSlots) {
        slot.label = new QLabel(mpContent);
        slot.label->setAlignment(Qt::AlignCenter);
        slot.label->setMouseTracking(true);
        mpContentLayout->addWidget(slot.label);
    }
    mpScrollArea->setWidget(mpContent);

    mpSlider = new QScrollBar(Qt::Vertical, this);
    // This range holds only until calcGeometry sets the maximum from the page count.
    mpSlider->setRange(0, 50000);
    mpSlider->setPageStep(50);

    layout->addWidget(mpScrollArea);
    layout->addWidget(mpSlider);

    mpTimer = new QTimer(this);
    // Only setDocument starts the timer, so a single forced render of all slots follows 300 ms
    // after loading.
    mpTimer->setSingleShot(true);
    mpThread = new PdfRenderThread(this);

    connect(mpScrollArea, &QwtScrollArea::signalWheel, this, &PdfView::slotWheel);
    connect(mpSlider, &QScrollBar::valueChanged, this, &PdfView::slotSlider);
    connect(mpTimer, &QTimer::timeout, this, &PdfView::slotTimeoutRerender);
    // finished is emitted on the worker thread, so the automatic connection queues
    // slotRenderFinished onto the GUI thread.
    connect(mpThread, &PdfRenderThread::finished, this, &PdfView::slotRenderFinished);
    // The editor never deletes its windows: a render still running when the
    // event loop ends would meet the library's exit clean-up.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &PdfView::waitRender);
    // The area's own vertical position belongs to the slider: a wheel turn
    // or a late layout pass that moves it is undone.
    QScrollBar* hidden = mpScrollArea->verticalScrollBar();
    connect(hidden, &QScrollBar::valueChanged, this, &PdfView::applyOffset);
    connect(hidden, &QScrollBar::rangeChanged, this, &PdfView::applyOffset);
}

PdfView::~PdfView()
{
    // Blocks until a running render ends: the thread is a child destroyed after this body, and
    // destroying a running QThread aborts.
    waitRender();
}

QLabel* PdfView::pageLabel(int slot) const
{
    // An out-of-range slot gives nullptr here and -1 in the two accessors below.
    return slot >= 0 && slot < SlotCount ? mSlots[slot].label : nullptr;
}

int PdfView::slotTargetPage(int slot) const
{
    return slot >= 0 && slot < SlotCount ? mSlots[slot].targetPage : -1;
}

int PdfView::slotRenderedPage(int slot) const
{
    return slot >= 0 && slot < SlotCount ? mSlots[slot].renderedPage : -1;
}

void PdfView::setDocument(Poppler::Document* document)
{
    // A running worker still reads the old document, so it has to end before the pointer changes.
    waitRender();
    mpDocument = document;
    mPageCount = 0;
    mPagePoints = QSizeF();
    if (mpDocument) {
        mpDocument->setRenderHint(Poppler::Document::Antialiasing);
        mpDocument->setRenderHint(Poppler::Document::TextAntialiasing);
        mpDocument->setRenderHint(Poppler::Document::ThinLineSolid);
        // Clamped so that loops and the scroll range never see a negative count.
        mPageCount = std::max(0, mpDocument->numPages());
        if (mPageCount > 0) {
            // Only page 1 is measured: the layout gives every page this size.
            if (std::unique_ptr<Poppler::Page> page = mpDocument->page(0))
                mPagePoints = page->pageSizeF();
        }
    }
    // Every slot forgets its page, so nothing from the old document counts as rendered; a
    // renderedZoom of 0 differs from any allowed zoom.
    for (PageSlot& slot : mSlots) {
        slot.renderedPage = -1;
        slot.renderedZoom = 0.0;
        slot.targetPage = -1;
        slot.shownPage = -1;
        slot.wanted = false;
        slot.label->clear();
    }
    mWantedPages.clear();
    readLinks();
    calcGeometry();
    // A new document starts at its first page.
    mSliderUpdate = true;
    mpSlider->setValue(0);
    mSliderUpdate = false;
    mFirstPage = 0;
    mOffset = 0;
    // Unforced, so only visible labels get a placeholder and a render now; the timer forces all
    // slots afterwards.
    updatePages(false);
    applyOffset();
    mpTimer->start(300);
}

void PdfView::readLinks()
{
    mLinks.clear();
    if (!mpDocument)
        return;
    // Every page is opened once at load; a page that fails to open gets no entry in mLinks.
    for (int index = 0; index < mPageCount; ++index) {
        std::unique_ptr<Poppler::Page> page = mpDocument->page(index);
        if (!page)
            continue;
        PageLinks& links = mLinks[index];
        for (const std::unique_ptr<Poppler::Link>& link : page->links()) {
            if (!link || link->linkType() != Poppler::Link::Goto)
                continue;
            const auto* jump = static_cast<const Poppler::LinkGoto*>(link.get());
            if (jump->isExternal())
                continue;
            // Destination page numbers count from 1, hence the 1..mPageCount check.
            const int target = jump->destination().pageNumber();
            // A destination outside the document would scroll nowhere.
            if (target < 1 || target > mPageCount)
                continue;
            // normalized gives a positive width and height whatever the corner order of the link
            // area.
            links.push_back({link->linkArea().normalized(), target});
        }
    }
}

void PdfView::calcGeometry()
{
    if (mpDocument && mPagePoints.width() > 0 && mPagePoints.height() > 0) {
        // Points are 1/72 inch: an A4 page of 595 by 842 points at 96 dpi gives 793 by 1122
        // pixels, and max keeps a tiny page from giving 0.
        mPageSize.setWidth(std::max(1, int(physicalDpiX() * mPagePoints.width() / 72.0)));
        mPageSize.setHeight(std::max(1, int(physicalDpiY() * mPagePoints.height() / 72.0)));
    }
    if (mZoomMode == ZoomFitWidth) {
        // 30 pixels are held back: a 1000-pixel-wide view with a 793-pixel page gives a zoom of
        // 970/793, about 1.22.
        mZoom = std::max(MinimumZoom, (width() - 30) / double(mPageSize.width()));
        emit signalZoomChanged(mZoom);
    } else if (mZoomMode == ZoomFitPage) {
        const double byWidth = (width() - 30) / double(mPageSize.width());
        const double byHeight = (height() - 30) / double(mPageSize.height());
        // The smaller ratio is taken so that both the width and the height fit.
        mZoom = std::max(MinimumZoom, std::min(byWidth, byHeight));
        emit signalZoomChanged(mZoom);
    }
    mScaledSize = QSize(std::max(1, int(mPageSize.width() * mZoom)),
                        std::max(1, int(mPageSize.height() * mZoom)));

    // Computed in long long and clamped, so a long document cannot overflow and a view taller than
    // all the pages gives 0, not a negative maximum.
    const long long maximum =
        (long long)pageStride() * mPageCount - mpScrollArea->height() + 10;
    mScrollMaximum = int(std::clamp<long long>(maximum, 0, INT_MAX));
    mpSlider->setMinimum(0);
    mpSlider->setMaximum(mScrollMaximum);
    // The page step is the view height, so Page Up and Page Down move one screen.
    mpSlider->setPageStep(std::max(1, height()));
    mpSlider->setSingleStep(20);
}

QPixmap PdfView::placeholder(int page) const
{
    // Sized as the scaled page, so replacing it with the rendered image barely moves the layout.
    QPixmap pixmap(mScaledSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, tr("Page %1").arg(page + 1));
    return pixmap;
}

void PdfView::updatePages(bool force)
{
    if (!mpDocument) {
        for (PageSlot& slot : mSlots)
            slot.label->hide();
        return;
    }
    mWantedPages.clear();
    for (int i = 0; i < SlotCount; ++i) {
        PageSlot& slot = mSlots[i];
        // Slot i shows page mFirstPage + i; slots past the last page are hidden.
        const int page = mFirstPage + i;
        slot.wanted = false;
        if (page >= mPageCount) {
            slot.label->hide();
            continue;
        }
        slot.label->show();
        // The 0.005 tolerance keeps a fit zoom that is recomputed to almost the same value from
        // causing a render.
        const bool changed =
            std::fabs(slot.renderedZoom - mZoom) > 0.005 || slot.renderedPage != page;
        // Unforced, only an out-of-date label with some visible area is rendered; force renders
        // every in-range slot, even an up-to-date one.
        slot.wanted = force || (changed && !slot.label->visibleRegion().isEmpty());
        if (!slot.wanted)
            continue;
        slot.targetPage = page;
        mWantedPages.insert(page);
        // On a zoom change alone the label keeps its old image until the new one arrives; a
        // placeholder appears only when the page differs.
        if (slot.renderedPage != page) {
            slot.label->setPixmap(placeholder(page));
            slot.shownPage = page;
        }
    }
    startRenderer();
}

void PdfView::startRenderer()
{
    // Only one run at a time: a request made during a run is remembered and started once that run
    // finishes.
    if (mRendering) {
        mRenderAgain = true;
        return;
    }
    if (mWantedPages.empty())
        return;
    mRendering = true;
    mRenderAgain = false;
    // The previous run has sent its completion; make sure it has ended, or
    // start() would do nothing and the request would be lost.
    mpThread->wait();
    mpThread->setDocument(mpDocument);
    mpThread->setPages(mWantedPages);
    mpThread->setZoom(mZoom);
    mpThread->setDpi(physicalDpiX(), physicalDpiY());
    mpThread->start(QThread::InheritPriority);
}

void PdfView::slotRenderFinished()
{
    // finished is the run's last step, so this wait is short and returns once run() has returned.
    mpThread->wait();
    mRendering = false;
    if (mRenderAgain) {
        // The finished run is out of date: its images are not shown.
        mRenderAgain = false;
        startRenderer();
        return;
    }
    // A slot counts as rendered even when its image came back empty, so it is not asked for again
    // at this zoom and keeps its placeholder.
    for (PageSlot& slot : mSlots) {
        if (!slot.wanted)
            continue;
        slot.renderedPage = slot.targetPage;
        slot.renderedZoom = mZoom;
        const QImage image = mpThread->image(slot.targetPage);
        if (!image.isNull()) {
            slot.label->setPixmap(QPixmap::fromImage(image));
            slot.shownPage = slot.targetPage;
        }
    }
}

void PdfView::slotTimeoutRerender()
{
    updatePages(true);
}

void PdfView::waitRender()
{
    if (mpThread->isRunning())
        mpThread->wait();
}

void PdfView::setZoomMode(EZoomMode mode)
{
    mZoomMode = mode;
    zoomChanged();
}

void PdfView::setZoomFactor(double factor)
{
    mZoomMode = ZoomFactor;
    // Also catches NaN: a zero or negative zoom has no page to show.
    mZoom = factor >= MinimumZoom ? factor : MinimumZoom;
    zoomChanged();
}

void PdfView::zoomChanged()
{
    if (!mpDocument)
        return;
    // The new range may move the slider and with it the first page: the
    // page at the top is taken before.
    const int top = mFirstPage;
    calcGeometry();
    updatePages(false);
    // Moving the slider to the remembered page runs slotSlider, which sets the first page anew and
    // drops the old offset within the page.
    setCurrentPage(static_cast<unsigned int>(top));
}

void PdfView::setCurrentPage(unsigned int page)
{
    if (!mpDocument)
        return;
    // The index is signed (-1 is the page before the first) and the product
    // may pass the int range: the slider clamps what is left.
    const long long position = (long long)static_cast<int>(page) * pageStride();
    mpSlider->setValue(int(std::clamp<long long>(position, mpSlider->minimum(), mpSlider->maximum())));
}

void PdfView::moveSlider(int delta)
{
    // Computed in long long, so a value near INT_MAX plus the delta cannot overflow before the
    // clamp.
    const long long position = (long long)mpSlider->value() + delta;
    mpSlider->setValue(int(std::clamp<long long>(position, mpSlider->minimum(), mpSlider->maximum())));
}

void PdfView::goToNextPage()
{
    // One stride moves the top exactly one page and keeps the offset within it.
    if (mpDocument)
        moveSlider(pageStride());
}

void PdfView::goToPreviousPage()
{
    if (mpDocument)
        moveSlider(-pageStride());
}

void PdfView::slotSlider(int position)
{
    // The flag stops a reset in setDocument, or a re-entry while this handler runs, from being
    // handled here.
    if (mSliderUpdate)
        return;
    position = std::clamp(position, mpSlider->minimum(), mpSlider->maximum());
    mSliderUpdate = true;
    // The position splits into a top page and a pixel offset: at a stride of 1000, 2350 gives page
    // 2 and offset 350.
    mFirstPage = position / pageStride();
    mOffset = position % pageStride();
    updatePages(false);
    applyOffset();
    mSliderUpdate = false;
    emit signalPageChanged(mFirstPage);
}

void PdfView::applyOffset()
{
    QScrollBar* hidden = mpScrollArea->verticalScrollBar();
    // The value is set only when it differs, so the valueChanged this triggers finds them equal
    // and the recursion stops; a clamped value emits nothing the second time.
    if (hidden->value() != mOffset)
        hidden->setValue(mOffset);
}

} // namespace Quarn2D
