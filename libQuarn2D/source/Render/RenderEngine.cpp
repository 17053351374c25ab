// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up, projection and the frame of the render engine.
#include "RenderEngine.h"

#include "Resources/FontContainer.h"
#include "OpenGL/GlApi.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/GlStateCache.h"
#include "OpenGL/MatrixStack.h"
#include "View/View.h"

#include <cmath>

namespace Quarn2D {

using OpenGL::GlHandler;

RenderEngine::RenderEngine() : mFontContainer(&FontContainer::instance()) {}

RenderEngine::~RenderEngine()
{
    mGeometryObjects.clear();
    mTexts.clear();
}

bool RenderEngine::running() const
{
    return mView && mView->runMode();
}

void RenderEngine::setWindowSize(double width, double height, double pixelRatio)
{
    if (std::fabs(width - mWindowWidth) > 1e-6 || std::fabs(height - mWindowHeight) > 1e-6)
        mGeometryValid = false;
    mWindowWidth = width;
    mWindowHeight = height;
    mPixelRatio = pixelRatio;
    GlHandler::instance().setViewPort({float(pixelRatio * width), float(pixelRatio * height)});
}

glm::mat4 RenderEngine::projection(double cx, double cy, double zoom, double width, double height)
{
    glm::mat4 m(0.0f);
    m[0][0] = float(2.0 * zoom / width);
    m[1][1] = float(2.0 * zoom / height);
    // Squeezes the depth range to a sliver, so z never clips a shape.
    m[2][2] = -0.0001f;
    m[3][0] = float(-2.0 * zoom * cx / width);
    m[3][1] = float(-2.0 * zoom * cy / height);
    m[3][2] = -0.0f;
    m[3][3] = 1.0f;
    return m;
}

void RenderEngine::setProjectionView()
{
    if (!mView)
        return;
    OpenGL::MatrixSet(projection(mView->getCenterX(), mView->getCenterY(), mView->getZoom(), mWindowWidth,
                                 mWindowHeight));
}

void RenderEngine::setBaseColor(Color color)
{
    mBaseColor = color;
    const glm::vec4 c(color.rf(), color.gf(), color.bf(), color.af());
    mFills.setBaseColor(c);
    mOutlines.setBaseColor(c);
    mGeometryFills.setBaseColor(c);
    mGeometryOutlines.setBaseColor(c);
    for (auto& entry : mTexts)
        entry.second.setBaseColor(c);
}

GlText& RenderEngine::getGlText(unsigned fontId)
{
    const auto found = mTexts.find(fontId);
    if (found != mTexts.end())
        return found->second;
    GlText& text = mTexts.try_emplace(fontId).first->second;
    // A host sets the base colour before its first frame, before any text
    // batch exists; a new batch must take it as well.
    text.setBaseColor({mBaseColor.rf(), mBaseColor.gf(), mBaseColor.bf(), mBaseColor.af()});
    return text;
}

void RenderEngine::startView()
{
    if (!mView)
        return;
    mGeometryObjects.clear();
    initView(mView->objects(), false);
}

void RenderEngine::render()
{
    if (!mView)
        return;
    {
        // Consecutive draws share program, vertex array, blending and
        // textures; the host may have changed any of them since the last frame.
        OpenGL::GlStateCache::Frame frame;
        drawView();
    }
    GlHandler& handler = GlHandler::instance();
    if (!handler.usable())
        return;
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    handler.deactivateShader();
}

void RenderEngine::drawView()
{
    const TypeEdit mode = mView->editMode();
    mEditState = !running() && (mode == EditNodes || mode == EditPolygonButton ||
                                (mode >= EditCreatePolygonTwoPoint && mode <= EditCreatePolygonSpline));

    InheritedData geometry;
    calcActionGeometry(mView->objects(), geometry);
    if (!running() || !mGeometryValid)
        initView();
    if (running())
        initViewGeometry();
    drawView(mView->objects(), InheritedData(), glm::mat4(1.0f));
}

float RenderEngine::advanceStipplePhase(float phase, float zoom)
{
    if (!(zoom > 0.0f) || !std::isfinite(zoom))
        zoom = 1.0f;
    // The shaders pick stipple bit (offset * zoom) & 31: subtracting whole
    // periods of 32 / zoom leaves every dash where it was.
    const float period = 32.0f / zoom;
    const float next = phase + 0.1f;
    return next >= period ? std::fmod(next, period) : next;
}

} // namespace Quarn2D
