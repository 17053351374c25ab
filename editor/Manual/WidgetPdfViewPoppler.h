// SPDX-License-Identifier: GPL-3.0-or-later
// PDF viewer: a tool row (zoom, fit modes, page navigation), the table of
// contents and the page view. It owns the document.
#pragma once

#include <QWidget>

#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Poppler {
class Document;
class OutlineItem;
}

namespace Quarn2D {

class PdfView;
class QwtComboBox;

// Owns the document and lends a plain pointer to the page view. It keeps its own copies of the
// zoom, the mode and the current page, which the view's signals update.
class WidgetPdfViewPoppler : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetPdfViewPoppler(QWidget* parent);
    ~WidgetPdfViewPoppler() override;

    // Loads the file; an empty name, or one that does not load, leaves the
    // viewer without a document.
    void setDocument(const QString& fileName);
    void setShowTableOfContent(bool show);
    // Always an empty string.
    QString title() const { return QString(); }

    // For the manual window and the tests.
    PdfView* pageView() const { return mpView; }
    Poppler::Document* document() const { return mpDocument.get(); }
    double zoom() const { return mZoom; }
    int currentPage() const { return mCurrentPage; }
    QwtComboBox* zoomCombo() const { return mpZoomCombo; }
    QLineEdit* pageField() const { return mpPageField; }
    QToolButton* fitWidthButton() const { return mpFitWidth; }
    QToolButton* fitPageButton() const { return mpFitPage; }
    QTreeWidget* tableOfContents() const { return mpContents; }
    QTimer* zoomTimer() const { return mpZoomTimer; }

public slots:
    void slotZoom(int zoom);
    void slotZoomPress(int id);
    void slotZoomRelease(int id);
    void slotZoomTimeout();
    void slotFitWidth();
    void slotFitPage();
    void slotPrevPage();
    void slotNextPage();
    void slotPage(QString page);
    void slotCurrentPage(int page);
    void slotCurrentZoom(double zoom);
    void slotBookmark(QTreeWidgetItem* pItem, int column);

private:
    QToolButton* makeButton(const QString& icon, const QString& toolTip);
    void updateDialog();
    void updateContents();
    void addOutline(QTreeWidgetItem* parent, const Poppler::OutlineItem& item, int depth);

    // True only while updateDialog writes the widgets, so the slots ignore the signals those
    // writes cause.
    bool mUpdating = false;
    double mZoom = 1.0;
    // Holds a PdfView::EZoomMode value; 2 is ZoomFactor.
    int mZoomMode = 2;
    // A 0-based page index; the page field shows it plus one.
    int mCurrentPage = 0;
    // slotZoom and slotZoomTimeout clamp to these bounds, the same range the page view uses for
    // Ctrl+wheel zoom.
    const double mMinimumZoom = 0.25;
    const double mMaximumZoom = 4.0;
    // The group id of the zoom button being held: 1 for in, 2 for out, 0 for none.
    int mZoomButton = 0;
    QTimer* mpZoomTimer = nullptr;
    // Member destructors run before QWidget deletes the child widgets, so the document goes before
    // the page view. That is why the destructor waits for the render first.
    std::unique_ptr<Poppler::Document> mpDocument;

    QButtonGroup* mpZoomGroup = nullptr;
    QToolButton* mpZoomIn = nullptr;
    QToolButton* mpZoomOut = nullptr;
    QwtComboBox* mpZoomCombo = nullptr;
    QToolButton* mpFitWidth = nullptr;
    QToolButton* mpFitPage = nullptr;
    QToolButton* mpPrevPage = nullptr;
    QToolButton* mpNextPage = nullptr;
    QLineEdit* mpPageField = nullptr;
    QLabel* mpPageLabel = nullptr;
    QSplitter* mpSplitter = nullptr;
    QTreeWidget* mpContents = nullptr;
    PdfView* mpView = nullptr;
};

} // namespace Quarn2D
