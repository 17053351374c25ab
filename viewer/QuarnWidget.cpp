// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuarnWidget.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWidget>

#include <cmath>

#ifndef QUARN_VIEWER_ORTHO
#define QUARN_VIEWER_ORTHO 0
#endif

namespace Quarn2D {

namespace {

// When set at build time, resizeGL hands the projection to the view's glOrtho in float; otherwise
// it is built here in double and loaded at each paint.
constexpr bool OrthoCall = QUARN_VIEWER_ORTHO != 0;
constexpr int ProjectionMode = 5889;
constexpr double Near = -10000.0;
// The depth range of the projection: drawing with z outside -10000..10000 is clipped.
constexpr double Far = 10000.0;
// A move with no button held: no button and no event for the view.
constexpr MouseEvent MoveNoButton = static_cast<MouseEvent>(4);

// The orthographic matrix of the interface's glOrtho, in double precision.
std::array<float, 16> orthographic(double l, double r, double b, double t, double n, double f)
{
    // Column-major like glOrtho, with the translation in m[12] to m[14]. For l 0 and r 800, m[0]
    // is 0.0025 and m[12] is -1; with n -10000 and f 10000, m[10] is -0.0001 and m[14] is 0.
    std::array<double, 16> m{};
    m[0] = 2.0 / (r - l);
    m[5] = 2.0 / (t - b);
    m[10] = -2.0 / (f - n);
    m[12] = (l + r) / (l - r);
    m[13] = (b + t) / (b - t);
    m[14] = (n + f) / (n - f);
    m[15] = 1.0;
    std::array<float, 16> out{};
    // Only finished entries are rounded to float, so differences such as r minus l are taken in
    // double.
    for (size_t i = 0; i < m.size(); ++i)
        out[i] = static_cast<float>(m[i]);
    return out;
}

} // namespace

QuarnWidget::QuarnWidget(Qt::WindowFlags flags, bool hideCursor) : QOpenGLWidget(nullptr, flags)
{
    // Tracking on, so moves with no button held still reach mouseMoveEvent and go to the view.
    setMouseTracking(true);
    connect(&mTimer, &QTimer::timeout, this, &QuarnWidget::slotTimeout);
    // Every 10 ms the timer asks for a repaint, so the view renders its sources' latest values
    // without any input.
    mTimer.start(10);
    if (hideCursor)
        setCursor(Qt::BlankCursor);
}

QuarnWidget::~QuarnWidget()
{
    // The timer stops first so it cannot queue repaints while the view shuts down.
    mTimer.stop();
    // The view's sources close their sockets and segments here; the
    // renderer's GL objects go with the members, in this context.
    makeCurrent();
    mView.stopView();
}

bool QuarnWidget::loadView(const std::string& path)
{
    const bool loaded = mView.load(path);
    if (loaded) {
        // Sources start only for a view that loaded; the window then takes the view's size,
        // bounded by windowExtent.
        mView.startView();
        resize(windowExtent(mView.width()), windowExtent(mView.height()));
    }
    return loaded;
}

int QuarnWidget::windowExtent(double extent)
{
    // A view file may hold any number; Qt takes nothing beyond this.
    if (!(extent > 0.0))
        return 0;
    // Only positive values reach this line, as the negated test above also sends NaN to 0. The
    // cast truncates: 640.7 gives 640, while 1e9 gives QWIDGETSIZE_MAX.
    return extent >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : static_cast<int>(extent);
}

void QuarnWidget::slotTimeout()
{
    update();
}

void QuarnWidget::initializeGL() {}

void QuarnWidget::resizeGL(int width, int height)
{
    context()->functions()->glViewport(0, 0, width, height);
    // The projection spans width by height units from the view's origin, so one unit is one pixel.
    const double x = mView.xPos();
    const double y = mView.yPos();
    if (OrthoCall) {
        mView.glMatrixMode(ProjectionMode);
        mView.glOrtho(static_cast<float>(x), static_cast<float>(x + width), static_cast<float>(y),
                      static_cast<float>(y + height), static_cast<float>(Near), static_cast<float>(Far));
    } else {
        mProjection = orthographic(x, x + width, y, y + height, Near, Far);
    }
    update();
}

void QuarnWidget::paintGL()
{
    QOpenGLFunctions* gl = context()->functions();
    double r = 0, g = 0, b = 0, a = 0;
    mView.getBackgroundColor(r, g, b, a);
    gl->glClearColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The double-precision matrix is loaded again each frame, before the view renders.
    if (!OrthoCall) {
        mView.glMatrixMode(ProjectionMode);
        mView.glLoadMatrixf(mProjection.data());
    }
    // The view is given the widget's current size at every paint.
    mView.setWindowSize(width(), height());
    mView.render(-1);
}

void QuarnWidget::viewPoint(double xPos, double yPos, int widgetHeight, double px, double py, double& x,
                            double& y)
{
    x = xPos + std::round(px);
    // Qt counts y down from the top, the view up from the bottom: with height 480, yPos 0 and py
    // 10 the view gets 470.
    y = yPos + (widgetHeight - std::round(py));
}

MouseButton QuarnWidget::buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return LeftButton;
    case Qt::MiddleButton:
        return MiddleButton;
    case Qt::RightButton:
        return RightButton;
    default:
        return NoButton;
    }
}

bool& QuarnWidget::held(MouseButton button)
{
    // Anything not Left or Middle falls to mRight, so callers pass only real buttons.
    return button == LeftButton ? mLeft : button == MiddleButton ? mMiddle : mRight;
}

void QuarnWidget::send(MouseButton button, MouseEvent event, const QMouseEvent* mouse)
{
    double x = 0;
    double y = 0;
    viewPoint(mView.xPos(), mView.yPos(), height(), mouse->position().x(), mouse->position().y(), x, y);
    mView.setEvent(button, event, x, y);
}

void QuarnWidget::mousePressEvent(QMouseEvent* event)
{
    const MouseButton button = buttonOf(event->button());
    if (button != NoButton) {
        held(button) = true;
        send(button, EventPress, event);
    }
    update();
}

void QuarnWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const MouseButton button = buttonOf(event->button());
    if (button != NoButton) {
        held(button) = false;
        send(button, EventRelease, event);
    }
    update();
}

void QuarnWidget::mouseMoveEvent(QMouseEvent* event)
{
    // With several buttons held the move is sent for one of them, Left before Middle before Right.
    if (mLeft)
        send(LeftButton, EventMove, event);
    else if (mMiddle)
        send(MiddleButton, EventMove, event);
    else if (mRight)
        send(RightButton, EventMove, event);
    else
        send(NoButton, MoveNoButton, event);
}

void QuarnWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const MouseButton button = buttonOf(event->button());
    // A double click reaches the view as one more press and leaves the held flags as they are.
    if (button != NoButton)
        send(button, EventPress, event);
}

} // namespace Quarn2D
