// SPDX-License-Identifier: GPL-3.0-or-later
// The OpenGL canvas of one editor tab: owns the tab's View and its renderer,
// draws the editing overlays, zooms, and drives the View while it runs.
#pragma once

#include <QCursor>
#include <QOpenGLWidget>

// The renderer's headers are free of GL headers, so they follow Qt's.
#include "Foundation/SmartPtr.h"
#include "Model/Object.h"
#include "Model/TypeEdit.h"
#include "Model/Workspace.h"
#include "OpenGL/GlLineStrips.h"
#include "OpenGL/GlLines.h"
#include "OpenGL/GlPoints.h"
#include "OpenGL/GlTextureFont.h"
#include "OpenGL/GlTriangleFans.h"
#include "OpenGL/GlTriangleStrips.h"
#include "OpenGL/GlTriangles.h"
#include "Render/RenderEngine.h"
#include "View/View.h"

#include <glm/vec2.hpp>

class QLabel;
class QTimer;

namespace Quarn2D {

// Implementation by topic: QuarnWidget.cpp (construction, zoom, timers,
// message label), QuarnWidgetGl.cpp (GL set-up, projection, frame),
// QuarnWidgetOverlays.cpp (grid, frame, helpers, bands, handles),
// QuarnWidgetRuler.cpp (rulers).
class QuarnWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    // Ruler thickness in pixels.
    static constexpr double kRulerWidth = 17.0;
    // The ruler font's resource and the name it is loaded under.
    static const char* const kRulerFontPath;
    static const char* const kRulerFontName;

    explicit QuarnWidget(QWidget* parent);
    ~QuarnWidget() override;

    View* view() { return &mView; }

    void setEditMode(TypeEdit mode);
    TypeEdit editMode() const { return mEditMode; }
    // A held button zooms every 20 ms until it is released.
    void zoomIn(bool pressed);
    void zoomOut(bool pressed);
    // Clamped to the zoom box's range; the centre stays.
    void setZoom(double zoom);
    // Fits every object into the window and centres on them.
    void zoomToPage();
    // After the grid settings changed.
    void updateGrid();
    // After the View was started or stopped: the engine rebuilds its batches.
    void startView();
    bool isEditPolygon() const;

    // Also after every zoom and pan; before the canvas has a context it only
    // takes the window size.
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    // 0 the world projection, 1 pixels from the bottom left; others nothing.
    void setViewPort(int kind);

    // Every byte of the file; empty, with a warning, when it does not open.
    static QByteArray loadFileToByteArray(const QString& path);
    // Shows the text beside the pointer for 2 s.
    void popopMesssage(const QString& text);

signals:
    void mousePosChanged(double x, double y);
    void posChanged(double cx, double cy);
    void signalToolButton(int button);

private slots:
    void slotTimeoutZoom();
    void slotTimeoutRun();
    void slotTimeoutPopup();

private:
    // Overlay set-up at the first frame: batch colours and stipples, the
    // ruler font (which needs the context).
    void init();
    // Overlays (QuarnWidgetOverlays.cpp, QuarnWidgetRuler.cpp).
    void initGrid();
    void drawGrid();
    void initWorkspace();
    void drawWorkspace();
    void initHelper();
    void drawHelper();
    void drawSelectRectangle();
    void drawZoomRectangle();
    // Closed red strip through the corner handles.
    void addSelectionOutline();
    void drawStickyNormal(bool withHandles);
    void drawStickyRotate();
    void initRuler();
    void drawRuler();

    // The View's zoom, then the projection and grid follow.
    void applyZoom(double zoom);
    double pixelRatio() const;

    View mView;
    // Declared after the View, so it is destroyed before it.
    RenderEngine mRenderEngine;
    TypeEdit mEditMode = EditMoveResize;
    int mCreating = 0;
    SmartPtr<Object> mNewObject;

    // Pointer and key state, kept by the input handlers.
    bool mLeftButton = false;
    bool mMiddleButton = false;
    bool mRightButton = false;
    bool mShiftKey = false;
    bool mCtrlKey = false;
    bool mAltKey = false;
    double mMouseX = 0;
    double mMouseY = 0;
    double mSnapX = 0;
    double mSnapY = 0;
    double mNodeSnapX = 0;
    double mNodeSnapY = 0;
    double mNodeOffsetX = 0;
    double mNodeOffsetY = 0;
    double mPressPixelX = 0;
    double mPressPixelY = 0;
    double mPressZoom = 0;
    double mPressX = 0;
    double mPressY = 0;
    double mCurrentX = 0;
    double mCurrentY = 0;
    bool mBandActive = false;
    glm::dvec2 mBandStart{0.0, 0.0};
    glm::dvec2 mBandEnd{0.0, 0.0};
    bool mZoomRectActive = false;
    glm::dvec2 mZoomRectStart{0.0, 0.0};
    glm::dvec2 mZoomRectEnd{0.0, 0.0};
    int mHoverHandle = 0;
    int mHoverNode = 0;
    int mHoverSegment = 0;
    Helper* mHoverHelper = nullptr;
    Workspace::EPickType mHoverEdge = Workspace::EPickNone;
    bool mResizeDrag = false;
    bool mRotateDrag = false;
    bool mNodeDrag = false;
    bool mHelperDrag = false;
    bool mEdgeDrag = false;

    // View control; the timers and the label belong to the canvas as Qt children.
    bool mZoomInHeld = false;
    bool mZoomOutHeld = false;
    QTimer* mZoomTimer = nullptr;
    QTimer* mRunTimer = nullptr;
    QTimer* mPopupTimer = nullptr;
    QLabel* mPopupLabel = nullptr;
    QCursor mNodeCursor;
    bool mGridDirty = true;
    bool mGlStateSet = false;
    bool mOverlaysReady = false;
    double mRulerWidth = kRulerWidth;

    // Overlay batches; they hold GL objects once drawn, so the destructor
    // makes the context current first.
    OpenGL::GlPoints mGridPoints;
    OpenGL::GlLines mGridLines;
    OpenGL::GlLineStrips mWorkspaceFrame;
    OpenGL::GlLines mHelperLines;
    OpenGL::GlLines mBandLines;
    OpenGL::GlLines mZoomRectLines;
    OpenGL::GlLineStrips mHandleOutlines;
    OpenGL::GlTriangleFans mHandleDiscs;
    OpenGL::GlTriangleStrips mHandleSquares;
    OpenGL::GlTriangleStrips mRulerBackground;
    OpenGL::GlLines mRulerTicks;
    OpenGL::GlTextureFont mRulerFont;
    OpenGL::GlTriangles mRulerMarkers;
};

} // namespace Quarn2D
