// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetPdfViewPoppler.h"

#include "Kit/QwtComboBox.h"
#include "PdfView.h"

#include <poppler-qt6.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace Quarn2D {

namespace {

// An outline deeper than this is cut: the file may come from anywhere.
constexpr int MaximumOutlineDepth = 32;

} // namespace

// Builds the tool row above a splitter that holds the contents tree and the page view. It ends
// with updateDialog, which shows 100 %, page 1 and neither fit button checked, because mZoomMode
// starts at 2.
WidgetPdfViewPoppler::WidgetPdfViewPoppler(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    auto* pages = new QHBoxLayout;
    layout->addLayout(tools);
    layout->addLayout(pages);

    mpZoomIn = makeButton(":/icons/iconZoomIn.svg", tr("Zoom In"));
    mpZoomCombo = new QwtComboBox(this);
    mpZoomCombo->setEditable(true);
    for (int percent : {25, 33, 50, 66, 75, 100, 125, 150, 200, 400})
        mpZoomCombo->addItem(QString("%1%").arg(percent), percent);
    mpZoomOut = makeButton(":/icons/iconZoomOut.svg", tr("Zoom Out"));
    mpFitWidth = makeButton(":/icons/iconFitWidth.svg", tr("Fit Width"));
    mpFitWidth->setCheckable(true);
    mpFitPage = makeButton(":/icons/iconFitSize.svg", tr("Fit Page"));
    mpFitPage->setCheckable(true);
    mpPrevPage = makeButton(":/icons/iconNavLeft.svg", tr("Previous Page"));
    mpPageField = new QLineEdit(this);
    mpPageLabel = new QLabel(this);
    mpNextPage = makeButton(":/icons/iconNavRight.svg", tr("Next Page"));

    tools->addWidget(mpZoomIn);
    tools->addWidget(mpZoomCombo);
    tools->addWidget(mpZoomOut);
    tools->addSpacing(20);
    tools->addWidget(mpFitWidth);
    tools->addWidget(mpFitPage);
    tools->addSpacing(20);
    tools->addWidget(mpPrevPage);
    tools->addWidget(mpPageField);
    tools->addWidget(mpPageLabel);
    tools->addWidget(mpNextPage);
    tools->addStretch();

    mpZoomGroup = new QButtonGroup(this);
    // Only the two zoom buttons join the group. slotZoomTimeout reads id 1 as zoom in and any
    // other value as zoom out.
    mpZoomGroup->addButton(mpZoomIn, 1);
    mpZoomGroup->addButton(mpZoomOut, 2);

    mpSplitter = new QSplitter(this);
    mpContents = new QTreeWidget(mpSplitter);
    mpContents->header()->hide();
    mpView = new PdfView(mpSplitter);
    mpSplitter->addWidget(mpContents);
    mpSplitter->addWidget(mpView);
    mpSplitter->setStretchFactor(0, 1);
    mpSplitter->setStretchFactor(1, 3);
    pages->addWidget(mpSplitter);

    // A repeating timer: while a zoom button is held, each timeout steps the zoom by 1 %.
    mpZoomTimer = new QTimer(this);

    connect(mpZoomTimer, &QTimer::timeout, this, &WidgetPdfViewPoppler::slotZoomTimeout);
    connect(mpZoomGroup, &QButtonGroup::idPressed, this, &WidgetPdfViewPoppler::slotZoomPress);
    connect(mpZoomGroup, &QButtonGroup::idReleased, this, &WidgetPdfViewPoppler::slotZoomRelease);
    connect(mpZoomCombo, qOverload<int>(&QwtComboBox::signalValueChanged), this,
            &WidgetPdfViewPoppler::slotZoom);
    connect(mpFitWidth, &QToolButton::clicked, this, &WidgetPdfViewPoppler::slotFitWidth);
    connect(mpFitPage, &QToolButton::clicked, this, &WidgetPdfViewPoppler::slotFitPage);
    connect(mpPrevPage, &QToolButton::clicked, this, &WidgetPdfViewPoppler::slotPrevPage);
    connect(mpNextPage, &QToolButton::clicked, this, &WidgetPdfViewPoppler::slotNextPage);
    // setText in updateDialog emits textChanged too, which is why slotPage checks mUpdating.
    connect(mpPageField, &QLineEdit::textChanged, this, &WidgetPdfViewPoppler::slotPage);
    connect(mpContents, &QTreeWidget::itemDoubleClicked, this, &WidgetPdfViewPoppler::slotBookmark);
    connect(mpView, &PdfView::signalPageChanged, this, &WidgetPdfViewPoppler::slotCurrentPage);
    connect(mpView, &PdfView::signalZoomChanged, this, &WidgetPdfViewPoppler::slotCurrentZoom);

    resize(1000, 800);
    updateDialog();
}

WidgetPdfViewPoppler::~WidgetPdfViewPoppler()
{
    // The document goes before the page view: no render may still read it.
    mpView->waitRender();
}

QToolButton* WidgetPdfViewPoppler::makeButton(const QString& icon, const QString& toolTip)
{
    auto* button = new QToolButton(this);
    button->setIcon(QIcon(icon));
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(34, 34);
    return button;
}

void WidgetPdfViewPoppler::setShowTableOfContent(bool show)
{
    mpContents->setVisible(show);
}

void WidgetPdfViewPoppler::setDocument(const QString& fileName)
{
    // This order matters: the render stops, the view lets go of the pointer, and only then is the
    // old document freed, so the view never holds a freed document.
    mpView->waitRender();
    mpView->setDocument(nullptr);
    mpDocument.reset();
    if (!fileName.isEmpty()) {
        // The load gives a null pointer when the file does not load, so the view then gets
        // nullptr.
        mpDocument = Poppler::Document::load(fileName);
        // A locked document has no pages to render.
        if (mpDocument && mpDocument->isLocked())
            mpDocument.reset();
        mpView->setDocument(mpDocument.get());
        slotFitPage();
        slotCurrentPage(0);
    }
    // This runs for an empty name too, so the tree is cleared along with the document.
    updateContents();
}

void WidgetPdfViewPoppler::updateContents()
{
    mpContents->clear();
    if (!mpDocument)
        return;
    const QVector<Poppler::OutlineItem> outline = mpDocument->outline();
    for (const Poppler::OutlineItem& item : outline)
        addOutline(mpContents->invisibleRootItem(), item, 0);
}

void WidgetPdfViewPoppler::addOutline(QTreeWidgetItem* parent, const Poppler::OutlineItem& item, int depth)
{
    auto* entry = new QTreeWidgetItem(parent);
    entry->setText(0, item.name());
    entry->setIcon(0, QIcon(":/icons/iconBookmark.svg"));
    if (const QSharedPointer<const Poppler::LinkDestination> destination = item.destination())
        entry->setData(0, Qt::UserRole, destination->pageNumber());
    // Top items are at depth 0, so the levels run from 0 to 31 at most, and an entry at depth 31
    // gets no children.
    if (depth + 1 >= MaximumOutlineDepth)
        return;
    const QVector<Poppler::OutlineItem> children = item.children();
    for (const Poppler::OutlineItem& child : children)
        addOutline(entry, child, depth + 1);
}

void WidgetPdfViewPoppler::updateDialog()
{
    // While this flag is set, the slots reached by signals from the setters below return without
    // acting.
    mUpdating = true;
    // A hair above the product keeps 1.11 from showing as 110 %.
    mpZoomCombo->setEditText(QString("%1 %").arg(int(mZoom * 100 + 1e-9)));
    mpPageField->setText(QString::number(mCurrentPage + 1));
    mpFitWidth->setChecked(mZoomMode == PdfView::ZoomFitWidth);
    mpFitPage->setChecked(mZoomMode == PdfView::ZoomFitPage);
    mUpdating = false;
}

void WidgetPdfViewPoppler::slotZoom(int zoom)
{
    if (mUpdating)
        return;
    if (zoom == 0) {
        // A typed entry: its text is the number. The combo added it to its
        // list; it leaves again, so typed entries do not pile up there.
        QString text = mpZoomCombo->currentText();
        // A typed "150 %" becomes "150 " and then "150", giving 1.5. Text that is not a number
        // reads as 0, which gives a factor of 0 that is clamped to 0.25.
        zoom = text.remove('%').trimmed().toInt();
        const int index = mpZoomCombo->currentIndex();
        if (index >= 0 && !mpZoomCombo->itemData(index).isValid())
            mpZoomCombo->removeItem(index);
    }
    double factor = mZoom;
    int mode = PdfView::ZoomFactor;
    // The values -2 and -1 choose the fit modes and keep the current factor. Any other value is a
    // percent.
    if (zoom == -2) {
        mode = PdfView::ZoomFitWidth;
    } else if (zoom == -1) {
        mode = PdfView::ZoomFitPage;
    } else {
        factor = zoom * 0.01;
    }
    mZoom = std::clamp(factor, mMinimumZoom, mMaximumZoom);
    mZoomMode = mode;
    mpView->setZoomFactor(mZoom);
    mpView->setZoomMode(static_cast<PdfView::EZoomMode>(mode));
    updateDialog();
}

void WidgetPdfViewPoppler::slotZoomPress(int id)
{
    // The group id is kept for slotZoomTimeout, which reads it on each 20 ms tick.
    mZoomButton = id;
    mpZoomTimer->start(20);
}

void WidgetPdfViewPoppler::slotZoomRelease(int /*id*/)
{
    // The release is one more step, so a short click zooms by one.
    slotZoomTimeout();
    // The id is reset after the release step, which still needs it to know the direction.
    mZoomButton = 0;
    mpZoomTimer->stop();
}

void WidgetPdfViewPoppler::slotZoomTimeout()
{
    mZoomMode = PdfView::ZoomFactor;
    // Holding the button for about 100 ms gives roughly five ticks plus the release step, so 1.00
    // becomes about 1.06.
    mZoom += mZoomButton == 1 ? 0.01 : -0.01;
    mZoom = std::clamp(mZoom, mMinimumZoom, mMaximumZoom);
    mpView->setZoomMode(PdfView::ZoomFactor);
    mpView->setZoomFactor(mZoom);
    updateDialog();
}

void WidgetPdfViewPoppler::slotFitWidth()
{
    if (mUpdating)
        return;
    mZoomMode = PdfView::ZoomFitWidth;
    mpView->setZoomMode(PdfView::ZoomFitWidth);
    // Without a document the view reports no zoom; the buttons follow anyway.
    updateDialog();
}

void WidgetPdfViewPoppler::slotFitPage()
{
    if (mUpdating)
        return;
    mZoomMode = PdfView::ZoomFitPage;
    mpView->setZoomMode(PdfView::ZoomFitPage);
    updateDialog();
}

void WidgetPdfViewPoppler::slotPrevPage()
{
    // Both buttons ignore clicks while updateDialog runs.
    if (!mUpdating)
        mpView->goToPreviousPage();
}

void WidgetPdfViewPoppler::slotNextPage()
{
    if (!mUpdating)
        mpView->goToNextPage();
}

void WidgetPdfViewPoppler::slotPage(QString page)
{
    if (mUpdating)
        return;
    // Not a number reads as 0, the page before the first, which the view
    // clamps to the first; a number beyond int does the same.
    bool ok = false;
    const long long number = page.toLongLong(&ok);
    int index = -1;
    // INT_MIN is excluded so that number - 1 cannot overflow int. For example, "3" gives index 2,
    // while "0", "" and "abc" give -1.
    if (ok && number > INT_MIN && number <= INT_MAX)
        index = int(number - 1);
    // Casting -1 gives the largest unsigned value, which setCurrentPage reads back as -1.
    mpView->setCurrentPage(static_cast<unsigned int>(index));
}

void WidgetPdfViewPoppler::slotCurrentPage(int page)
{
    // The view reports 0-based pages, and updateDialog shows the page plus one.
    mCurrentPage = page;
    updateDialog();
}

void WidgetPdfViewPoppler::slotCurrentZoom(double zoom)
{
    mZoom = zoom;
    updateDialog();
}

void WidgetPdfViewPoppler::slotBookmark(QTreeWidgetItem* pItem, int /*column*/)
{
    if (!pItem)
        return;
    const int page = pItem->data(0, Qt::UserRole).toInt();
    // The INT_MIN check keeps page - 1 from overflowing. An item without data reads as 0 and goes
    // to -1, the first page.
    mpView->setCurrentPage(static_cast<unsigned int>(page > INT_MIN ? page - 1 : -1));
}

} // namespace Quarn2D
