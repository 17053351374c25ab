// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's window: one view, repainted every 10 ms, with the mouse passed on.
#pragma once

#include "Embedding/QuarnView.h"

#include <QOpenGLWidget>
#include <QTimer>

#include <array>
#include <string>

namespace Quarn2D {

// One view unit is one pixel and the window shows the workspace from its
// lower-left corner, y upwards. quarn-viewer loads a projection matrix it
// computes itself every frame; quarn-viewer-ortho (QUARN_VIEWER_ORTHO=1)
// sets it once per resize through the interface's orthographic call.
class QuarnWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    QuarnWidget(Qt::WindowFlags flags, bool hideCursor);
    // Stops the view and makes the context current before the renderer goes.
    ~QuarnWidget() override;

    // Loads and starts the view and sizes the window to its workspace.
    bool loadView(const std::string& path);
    QuarnView& view() { return mView; }

    // The view point of a widget position (pixels, y downwards).
    static void viewPoint(double xPos, double yPos, int widgetHeight, double px, double py, double& x,
                          double& y);
    // A workspace extent as a window size: truncated, NaN and negatives give 0.
    static int windowExtent(double extent);

public slots:
    void slotTimeout();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The interface's number of a Qt button; NoButton for any other.
    static MouseButton buttonOf(Qt::MouseButton button);
    bool& held(MouseButton button);
    void send(MouseButton button, MouseEvent event, const QMouseEvent* mouse);

    QTimer mTimer;
    bool mLeft = false;
    bool mMiddle = false;
    bool mRight = false;
    // Column-major, recomputed at every resize (quarn-viewer only).
    std::array<float, 16> mProjection{};
    QuarnView mView;
};

} // namespace Quarn2D
