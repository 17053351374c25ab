// SPDX-License-Identifier: GPL-3.0-or-later
// GL set-up, the two projections and the order of one frame.
#include "QuarnWidget.h"

#include "OpenGL/GlHandler.h"
#include "OpenGL/MatrixStack.h"

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtDebug>

#include <glm/gtc/matrix_transform.hpp>

namespace Quarn2D {

// This is a Qt resource path; init reads the font through loadFileToByteArray.
const char* const QuarnWidget::kRulerFontPath = ":/fonts/ruler_mono.ttf";
const char* const QuarnWidget::kRulerFontName = "Ruler Mono";

namespace {

// The font's pixel size; kRulerInk colours both the ruler ticks and the ruler labels.
constexpr int kRulerFontPixels = 11;
const glm::vec4 kRulerInk(0.4f, 0.4f, 0.4f, 1.0f);

// gl() uses whichever context is current, so callers make this canvas's context current first.
QOpenGLFunctions* gl()
{
    return QOpenGLContext::currentContext()->functions();
}

} // namespace

double QuarnWidget::pixelRatio() const
{
    // Device pixels per logical pixel, such as 2 on a high-density screen; the View, the engine
    // and the viewport all take it.
    return devicePixelRatioF();
}

void QuarnWidget::initializeGL()
{
    // A tab scrolled or zoomed before it was first shown has no context yet.
    // The GL layer is built once per process and stays unusable if that
    // happens without a current context, so only the size is taken now.
    if (!context()) {
        mView.setWindowSize(width(), height(), pixelRatio());
        mGridDirty = true;
        return;
    }
    makeCurrent();
    // The instance is first reached here, with this context current.
    OpenGL::GlHandler::instance();
    // This fixed state is set once per canvas, although initializeGL runs again after every zoom
    // and resize.
    if (!mGlStateSet) {
        // Core contexts know only GL_FRONT_AND_BACK; the call is not in
        // QOpenGLFunctions, which covers the ES subset.
        using PolygonMode = void(QOPENGLF_APIENTRYP)(GLenum, GLenum);
        const auto polygonMode =
            reinterpret_cast<PolygonMode>(context()->getProcAddress("glPolygonMode"));
        // The pointer is null when the driver lacks glPolygonMode; the call is then skipped.
        if (polygonMode)
            polygonMode(GL_FRONT_AND_BACK, GL_FILL);
        gl()->glEnable(GL_BLEND);
        // Alpha blending lets translucent overlays, such as the ruler markers at alpha 0.6, mix
        // with what lies below.
        gl()->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        mGlStateSet = true;
    }
    mView.setWindowSize(width(), height(), pixelRatio());
    setViewPort(0);
    mGridDirty = true;
}

void QuarnWidget::resizeGL(int, int)
{
    initializeGL();
    update();
}

void QuarnWidget::setViewPort(int kind)
{
    // Any kind other than 0 or 1 returns without touching GL.
    if (kind != 0 && kind != 1)
        return;
    if (!context())
        return;
    makeCurrent();
    const double w = width();
    const double h = height();
    glm::dmat4 projection;
    if (kind == 0) {
        const double zoom = mView.getZoom();
        const double cx = mView.getCenterX();
        const double cy = mView.getCenterY();
        // The visible width in drawing units is w / zoom around the centre. For example, w 800,
        // zoom 2 and cx 100 give x from -100 to 300.
        projection = glm::ortho(cx - w / (2 * zoom), cx + w / (2 * zoom), cy - h / (2 * zoom),
                                cy + h / (2 * zoom), -10000.0, 1000.0);
    } else {
        // One unit per logical pixel, with the origin at the bottom left, for overlays placed in
        // pixels.
        projection = glm::ortho(0.0, w, 0.0, h, -10000.0, 10000.0);
    }
    OpenGL::MatrixSet(glm::mat4(projection));
    const float ratio = static_cast<float>(pixelRatio());
    // The viewport is in device pixels: 800 logical pixels at ratio 2 give 1600.
    gl()->glViewport(0, 0, static_cast<int>(static_cast<float>(w) * ratio),
                     static_cast<int>(static_cast<float>(h) * ratio));
}

void QuarnWidget::paintGL()
{
    // Setup runs at the first paint, when the context exists and is current, because the font
    // needs it.
    if (!mOverlaysReady) {
        init();
        mOverlaysReady = true;
    }
    const Workspace& workspace = mView.data()->mWorkspace;
    const Color background = workspace.backgroundColor();
    gl()->glClearColor(background.rf(), background.gf(), background.bf(), background.af());
    gl()->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The grid is drawn in the world projection.
    setViewPort(0);

    const bool running = mView.runMode();
    if (workspace.gridOn() && !running)
        drawGrid();

    // The engine is given this View, the size and the pixel ratio on every frame before it
    // renders.
    mRenderEngine.setView(&mView);
    mRenderEngine.setWindowSize(width(), height(), static_cast<float>(pixelRatio()));
    mRenderEngine.setProjectionView();
    mRenderEngine.render();
    // The context is made current again after the engine renders, so the overlays draw into this
    // canvas.
    makeCurrent();
    // While the View runs, only the background, grid-free scene is shown, with no overlays.
    if (running)
        return;

    if (workspace.showWorkspace())
        drawWorkspace();
    if (workspace.showHelper())
        drawHelper();
    // The world projection is set again before the bands and handles.
    setViewPort(0);
    if (mBandActive)
        drawSelectRectangle();
    if (mZoomRectActive)
        drawZoomRectangle();
    if (mView.showSticky()) {
        // Rotate mode gets the rotate handles. Node mode shows the selection without handles;
        // every other mode shows it with them.
        if (mEditMode == EditRotateShear)
            drawStickyRotate();
        else
            drawStickyNormal(mEditMode != EditNodes);
    }
    // The ruler is drawn last, so it lies over everything else.
    if (workspace.showRuler())
        drawRuler();
}

void QuarnWidget::init()
{
    mBandLines.setColor({0.0f, 1.0f, 0.0f, 1.0f});
    mBandLines.setStipple(0xF0F0);
    mZoomRectLines.setColor({1.0f, 1.0f, 0.0f, 1.0f});
    mZoomRectLines.setStipple(0xF0F0);
    mHandleOutlines.setAntiAlias(false);
    mRulerBackground.setColor({0.8f, 0.8f, 0.8f, 1.0f});
    mRulerTicks.setColor(kRulerInk);
    mRulerTicks.setStipple(0);
    mRulerTicks.setAntiAlias(false);
    mRulerMarkers.setColor({1.0f, 0.0f, 0.0f, 0.6f});

    // If the file cannot be read, the array is empty and loadData is given size 0.
    const QByteArray font = loadFileToByteArray(QString::fromLatin1(kRulerFontPath));
    mRulerFont.loadData(kRulerFontName, font.constData(), font.size(), kRulerFontPixels);
    mRulerFont.setColor(kRulerInk);
}

QByteArray QuarnWidget::loadFileToByteArray(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Konnte Datei nicht öffnen:" << file.errorString();
        return QByteArray();
    }
    // The whole file is read at once into memory.
    return file.readAll();
}

} // namespace Quarn2D
