// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF document as a column of pages that scrolls with a slider, the wheel
// or a drag, zooms and follows internal links. Four page labels stand for
// the whole document: the slider position picks the first page shown and
// how far it is scrolled up.
#pragma once

#include <QRectF>
#include <QWidget>

#include <map>
#include <set>
#include <vector>

class QLabel;
class QScrollBar;
class QTimer;
class QVBoxLayout;

namespace Poppler {
class Document;
}

namespace Quarn2D {

class PdfRenderThread;
class QwtScrollArea;

class PdfView : public QWidget
{
    Q_OBJECT

public:
    enum EZoomMode { ZoomFitWidth = 0, ZoomFitPage = 1, ZoomFactor = 2 };

    struct PageLink
    {
        QRectF area; // in the page's 0..1 coordinates, top edge first
        int page = 0; // destination, 1-based
    };
    using PageLinks = std::vector<PageLink>;

    static constexpr int SlotCount = 4;

    explicit PdfView(QWidget* parent);
    ~PdfView() override;

    // The document stays its caller's, who calls waitRender() before
    // replacing or deleting it.
    void setDocument(Poppler::Document* document);
    void setZoomMode(EZoomMode mode);
    void setZoomFactor(double factor);
    double zoomFactor() const { return mZoom; }
    EZoomMode zoomMode() const { return mZoomMode; }
    void goToPreviousPage();
    void goToNextPage();
    // 0-based; the value is taken as a signed index, so -1 lands on the
    // first page.
    void setCurrentPage(unsigned int page);
    // Returns once no render runs.
    void waitRender();

    // For the manual window and the tests.
    int firstPage() const { return mFirstPage; }
    int pageCount() const { return mPageCount; }
    QSize pageSize() const { return mPageSize; }
    QSize scaledPageSize() const { return mScaledSize; }
    QLabel* pageLabel(int slot) const;
    int slotTargetPage(int slot) const;
    int slotRenderedPage(int slot) const;
    bool isRendering() const { return mRendering; }
    bool renderAgain() const { return mRenderAgain; }
    const std::set<int>& wantedPages() const { return mWantedPages; }
    int linkTarget() const { return mLinkTarget; }
    QScrollBar* slider() const { return mpSlider; }
    QwtScrollArea* scrollArea() const { return mpScrollArea; }
    PdfRenderThread* renderThread() const { return mpThread; }
    QTimer* rerenderTimer() const { return mpTimer; }

signals:
    void signalPageChanged(int page);
    void signalZoomChanged(double zoom);

public slots:
    void slotTimeoutRerender();
    void slotSlider(int position);
    void slotWheel(int wheel);
    void slotRenderFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct PageSlot
    {
        QLabel* label = nullptr;
        int renderedPage = -1;
        double renderedZoom = 0.0;
        int targetPage = -1;
        // The page the label shows, as placeholder or image: its links
        // are the ones under the mouse.
        int shownPage = -1;
        bool wanted = false;
    };

    void calcGeometry();
    void updatePages(bool force);
    void startRenderer();
    void readLinks();
    bool calcLinks(const QPoint& point);
    void applyOffset();
    void zoomChanged();
    void moveSlider(int delta);
    int pageStride() const { return mScaledSize.height() + 10; }
    QPixmap placeholder(int page) const;

    bool mCtrlHeld = false;
    bool mDragging = false;
    int mLastDragY = 0;
    EZoomMode mZoomMode = ZoomFactor;
    double mZoom = 1.0;
    Poppler::Document* mpDocument = nullptr;
    int mPageCount = 0;
    // Page 0 in points, read once by setDocument: the worker may render
    // while the GUI thread lays out.
    QSizeF mPagePoints;
    QSize mPageSize{400, 600};
    QSize mScaledSize{400, 600};
    int mScrollMaximum = 0;
    int mFirstPage = 0;
    int mOffset = 0;
    bool mSliderUpdate = false;
    bool mRendering = false;
    bool mRenderAgain = false;
    std::set<int> mWantedPages;
    PageSlot mSlots[SlotCount];
    std::map<int, PageLinks> mLinks;
    int mLinkTarget = -1;
    QTimer* mpTimer = nullptr;
    PdfRenderThread* mpThread = nullptr;
    QwtScrollArea* mpScrollArea = nullptr;
    QWidget* mpContent = nullptr;
    QVBoxLayout* mpContentLayout = nullptr;
    QScrollBar* mpSlider = nullptr;
};

} // namespace Quarn2D
