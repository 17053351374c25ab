// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuarnWidget.h"

#include "CanvasZoom.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace Quarn2D {

namespace {

// These are milliseconds: the zoom timer steps a held zoom, the run timer advances a running View,
// and a popup stays up for 2 s.
constexpr int kZoomInterval = 20;
constexpr int kRunInterval = 20;
constexpr int kPopupTime = 2000;

} // namespace

QuarnWidget::QuarnWidget(QWidget* parent) : QOpenGLWidget(parent)
{
    // Mouse tracking delivers moves without a pressed button, which the hover cursors need.
    // StrongFocus gives the canvas the keys for nudges and modifiers.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    const QImage cursor = QImage(QStringLiteral(":/icons/cursorNodeEdit.svg"))
                              .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The hot spot sits at (3, 3) of the 32×32 image.
    mNodeCursor = QCursor(QPixmap::fromImage(cursor), 3, 3);

    mPopupLabel = new QLabel(this);
    mPopupLabel->setObjectName(QStringLiteral("popupLabel"));
    // As a frameless tool-tip window, the label floats at the screen position popopMesssage gives
    // it. It lets clicks pass through to the canvas.
    mPopupLabel->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    mPopupLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    mPopupLabel->setStyleSheet(
        QStringLiteral("QLabel { color: red; background: transparent; font-weight: bold; }"));
    mPopupLabel->hide();

    mZoomTimer = new QTimer(this);
    mZoomTimer->setObjectName(QStringLiteral("zoomTimer"));
    connect(mZoomTimer, &QTimer::timeout, this, &QuarnWidget::slotTimeoutZoom);
    mRunTimer = new QTimer(this);
    mRunTimer->setObjectName(QStringLiteral("runTimer"));
    connect(mRunTimer, &QTimer::timeout, this, &QuarnWidget::slotTimeoutRun);
    // The run timer ticks from construction on; slotTimeoutRun does nothing unless the View is
    // running.
    mRunTimer->start(kRunInterval);
    mPopupTimer = new QTimer(this);
    mPopupTimer->setObjectName(QStringLiteral("popupTimer"));
    // The popup timer is single-shot, and restarting it on each message makes the label hide 2 s
    // after the latest one.
    mPopupTimer->setSingleShot(true);
    connect(mPopupTimer, &QTimer::timeout, this, &QuarnWidget::slotTimeoutPopup);
}

QuarnWidget::~QuarnWidget()
{
    // The engine and the batches delete their GL objects in this context.
    makeCurrent();
    mView.stopView();
}

void QuarnWidget::setEditMode(TypeEdit mode)
{
    mEditMode = mode;
    mView.setEditMode(mode);
    update();
}

void QuarnWidget::zoomIn(bool pressed)
{
    mZoomInHeld = pressed;
    // One timer serves both directions; on each tick, slotTimeoutZoom reads both held flags.
    if (pressed)
        mZoomTimer->start(kZoomInterval);
    else
        mZoomTimer->stop();
}

void QuarnWidget::zoomOut(bool pressed)
{
    mZoomOutHeld = pressed;
    if (pressed)
        mZoomTimer->start(kZoomInterval);
    else
        mZoomTimer->stop();
}

void QuarnWidget::setZoom(double zoom)
{
    applyZoom(CanvasZoom::clamp(zoom));
}

void QuarnWidget::applyZoom(double zoom)
{
    mView.setZoom(zoom);
    // initializeGL resets the window size and the projection and marks the grid dirty, so the new
    // zoom reaches the next frame.
    initializeGL();
    update();
}

void QuarnWidget::zoomToPage()
{
    double xmin = 0;
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;
    // The centre is the midpoint of the bounds: for example, x from 0 to 200 gives ex 200 and cx
    // 100.
    mView.getViewSize(xmin, xmax, ymin, ymax);
    const double ex = xmax - xmin;
    const double ey = ymax - ymin;
    const double cx = xmin + ex / 2;
    const double cy = ymin + ey / 2;
    mView.setZoom(CanvasZoom::page(width(), height(), ex, ey));
    mView.setCenter(cx, cy);
    // The window is recalculated from the new zoom and centre before initializeGL rebuilds the
    // projection.
    mView.calcWin();
    initializeGL();
    update();
    // Listeners get the new centre, the same point the View was centred on.
    emit posChanged(cx, cy);
}

void QuarnWidget::updateGrid()
{
    // The grid is rebuilt on the next paint, not here.
    mGridDirty = true;
    update();
}

void QuarnWidget::startView()
{
    // The engine's batches may hold GL objects of this context.
    makeCurrent();
    mRenderEngine.startView();
}

bool QuarnWidget::isEditPolygon() const
{
    // This check relies on the polygon-creating modes lying contiguously in TypeEdit, from
    // two-point to spline.
    return mEditMode >= EditCreatePolygonTwoPoint && mEditMode <= EditCreatePolygonSpline;
}

void QuarnWidget::slotTimeoutZoom()
{
    // Both flags are checked, so if both buttons are held, one tick steps in and then out.
    if (mZoomInHeld)
        applyZoom(CanvasZoom::stepIn(mView.getZoom()));
    if (mZoomOutHeld)
        applyZoom(CanvasZoom::stepOut(mView.getZoom()));
}

void QuarnWidget::slotTimeoutRun()
{
    if (!mView.runMode())
        return;
    mView.calculateRun();
    update();
}

void QuarnWidget::popopMesssage(const QString& text)
{
    mPopupLabel->setText(text);
    mPopupLabel->adjustSize();
    // The label is placed 10 pixels right of and below the pointer, in screen coordinates.
    mPopupLabel->move(QCursor::pos() + QPoint(10, 10));
    mPopupLabel->show();
    mPopupTimer->start(kPopupTime);
}

void QuarnWidget::slotTimeoutPopup()
{
    mPopupLabel->hide();
}

} // namespace Quarn2D
