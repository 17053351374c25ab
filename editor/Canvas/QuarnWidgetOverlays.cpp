// SPDX-License-Identifier: GPL-3.0-or-later
// Grid, workspace frame, helper lines, rubber band, zoom rectangle and
// selection handles, all in world coordinates.
#include "QuarnWidget.h"

#include "CanvasGrid.h"
#include "Foundation/Glmx.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/MatrixStack.h"

#include <cmath>
#include <vector>

namespace Quarn2D {

namespace {

// kHandleRed colours the selection outline and the handles; kHandlePicked marks the handle that
// pickedSticky reports.
const glm::vec4 kHandleRed(1.0f, 0.0f, 0.0f, 1.0f);
const glm::vec4 kHandlePicked(0.0f, 0.8f, 0.0f, 1.0f);

// Narrows drawing coordinates to float at z 0. size carries the point size used by the grid
// points.
glmx::vertex3 vertex(double x, double y, const glm::vec4& color, float size = 1.0f)
{
    glmx::vertex3 v;
    v.vertex = {static_cast<float>(x), static_cast<float>(y), 0.0f};
    v.color = color;
    v.size = size;
    return v;
}

glmx::vertex3 vertex(double x, double y)
{
    return vertex(x, y, glm::vec4(1.0f));
}

// The four sides of the axis-parallel rectangle spanned by two corners.
void addRectangleSides(OpenGL::GlLines& lines, glm::dvec2 a, glm::dvec2 b)
{
    lines.addLine(vertex(a.x, a.y), vertex(a.x, b.y));
    lines.addLine(vertex(a.x, b.y), vertex(b.x, b.y));
    lines.addLine(vertex(b.x, b.y), vertex(b.x, a.y));
    lines.addLine(vertex(b.x, a.y), vertex(a.x, a.y));
}

} // namespace

// Rebuilds both grid batches for the visible area. Clearing mGridDirty makes drawGrid reuse the
// result until the flag is set again.
void QuarnWidget::initGrid()
{
    mGridPoints.clearVertex();
    mGridLines.clearVertex();
    mGridDirty = false;

    const Workspace& workspace = mView.data()->mWorkspace;
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    // Pixel (0,0) is the bottom-left corner in this frame, so x0,y0 is the low corner and x1,y1
    // the high one.
    mView.screenpix2draw(0, 0, &x0, &y0);
    mView.screenpix2draw(width(), height(), &x1, &y1);
    const GridPlan plan = CanvasGrid::plan(x0, x1, y0, y1, mView.getZoom(), width(), height(),
                                           workspace.gridSpace(), workspace.subGrids());
    const glm::vec4 mainColor = glmx::glmColor(workspace.gridColor1());
    const glm::vec4 subColor = glmx::glmColor(workspace.gridColor2());

    if (workspace.gridType() == Workspace::EGridPoints) {
        const float subSize = static_cast<float>(workspace.gridSizeThickness2());
        // Sub points lie along main columns at sub rows, and along main rows at sub columns, not
        // at every sub crossing.
        for (int k = 0; k < plan.mainX.count; ++k)
            for (int j = 0; j < plan.subY.count; ++j)
                mGridPoints.addPoint(vertex(plan.mainX.at(k), plan.subY.at(j), subColor, subSize));
        for (int m = 0; m < plan.mainY.count; ++m)
            for (int j = 0; j < plan.subX.count; ++j)
                mGridPoints.addPoint(vertex(plan.subX.at(j), plan.mainY.at(m), subColor, subSize));
        // After the sub-grid, so main points lie on top.
        const float mainSize = static_cast<float>(workspace.gridSizeThickness1());
        for (int k = 0; k < plan.mainX.count; ++k)
            for (int m = 0; m < plan.mainY.count; ++m)
                mGridPoints.addPoint(vertex(plan.mainX.at(k), plan.mainY.at(m), mainColor, mainSize));
        return;
    }

    // Sub-grid ticks are 4 drawing units long at any zoom.
    for (int k = 0; k < plan.mainX.count; ++k) {
        const double x = plan.mainX.at(k);
        for (int j = 0; j < plan.subY.count; ++j) {
            const double y = plan.subY.at(j);
            mGridLines.addLine(vertex(x + 2, y, subColor), vertex(x - 2, y, subColor));
        }
    }
    for (int m = 0; m < plan.mainY.count; ++m) {
        const double y = plan.mainY.at(m);
        for (int j = 0; j < plan.subX.count; ++j) {
            const double x = plan.subX.at(j);
            mGridLines.addLine(vertex(x, y + 2, subColor), vertex(x, y - 2, subColor));
        }
    }
    // Main lines span the whole visible range, from x0 to x1 and from y0 to y1.
    for (int k = 0; k < plan.mainX.count; ++k) {
        const double x = plan.mainX.at(k);
        mGridLines.addLine(vertex(x, y0, mainColor), vertex(x, y1, mainColor));
    }
    for (int m = 0; m < plan.mainY.count; ++m) {
        const double y = plan.mainY.at(m);
        mGridLines.addLine(vertex(x0, y, mainColor), vertex(x1, y, mainColor));
    }
}

void QuarnWidget::drawGrid()
{
    if (mGridDirty)
        initGrid();
    if (mView.data()->mWorkspace.gridType() == Workspace::EGridPoints)
        mGridPoints.render();
    else
        mGridLines.render(0);
}

// The loop closes by repeating the first corner. drawWorkspace rebuilds it on every call, so
// workspace edits show at once.
void QuarnWidget::initWorkspace()
{
    const Workspace& workspace = mView.data()->mWorkspace;
    mWorkspaceFrame.clearVertex();
    mWorkspaceFrame.setColor({1.0f, 1.0f, 1.0f, 1.0f});
    const double x = workspace.x();
    const double y = workspace.y();
    const double w = workspace.width();
    const double h = workspace.height();
    mWorkspaceFrame.addLineLoop(0, std::vector<glmx::vertex3>{vertex(x, y), vertex(x, y + h),
                                                              vertex(x + w, y + h), vertex(x + w, y),
                                                              vertex(x, y)});
}

void QuarnWidget::drawWorkspace()
{
    initWorkspace();
    // Push and pop leave the current matrix unchanged for the drawing that follows.
    OpenGL::MatrixPush();
    mWorkspaceFrame.render(0);
    OpenGL::MatrixPop();
}

// Each line is cut to the View's visible range: verticals run from ymin to ymax, horizontals from
// xmin to xmax. Rebuilt on every draw, so added, moved or removed helpers appear at once.
void QuarnWidget::initHelper()
{
    mHelperLines.clearVertex();
    mHelperLines.setColor({1.0f, 1.0f, 0.0f, 1.0f});
    mHelperLines.setStipple(0x0F0F);
    mHelperLines.setAntiAlias(false);
    const double xmin = mView.getXmin();
    const double xmax = mView.getXmax();
    const double ymin = mView.getYmin();
    const double ymax = mView.getYmax();
    for (const Helper& helper : mView.helpers()) {
        const double p = helper.position;
        if (helper.type == Helper::EVertical)
            mHelperLines.addLine(vertex(p, ymin), vertex(p, ymax));
        else
            mHelperLines.addLine(vertex(xmin, p), vertex(xmax, p));
    }
}

void QuarnWidget::drawHelper()
{
    initHelper();
    // The batches scale their stipple by the zoom.
    OpenGL::GlHandler::instance().setZoom(static_cast<float>(mView.getZoom()));
    mHelperLines.render(0);
}

// mouseMoveEvent sets mBandStart and mBandEnd; the band is rebuilt from scratch each frame.
void QuarnWidget::drawSelectRectangle()
{
    mBandLines.clearVertex();
    addRectangleSides(mBandLines, mBandStart, mBandEnd);
    mBandLines.render(0);
}

void QuarnWidget::drawZoomRectangle()
{
    mZoomRectLines.clearVertex();
    addRectangleSides(mZoomRectLines, mZoomRectStart, mZoomRectEnd);
    mZoomRectLines.render(0);
}

// Joins handles 1, 3, 5 and 7, repeating 1 to close the loop.
void QuarnWidget::addSelectionOutline()
{
    std::vector<glm::vec2> outline;
    for (unsigned i : {1u, 3u, 5u, 7u, 1u})
        outline.emplace_back(mView.sticky(i));
    mHandleOutlines.addLineLoop(0, outline, kHandleRed);
}

void QuarnWidget::drawStickyNormal(bool withHandles)
{
    mHandleOutlines.clearVertex();
    mHandleOutlines.setAntiAlias(false);
    mHandleSquares.clearVertex();
    const int picked = mView.pickedSticky();
    const auto colorOf = [picked](int i) { return i == picked ? kHandlePicked : kHandleRed; };

    addSelectionOutline();
    if (withHandles) {
        // A half-size of 4/zoom keeps each square 8 pixels wide at any zoom. Example: zoom 2 gives
        // r = 2 drawing units.
        const float d = 1.0f / static_cast<float>(mView.getZoom());
        const float r = 4 * d;
        for (int i = 1; i <= 8; ++i) {
            const glm::vec2 c(mView.sticky(i));
            const std::vector<glm::vec2> square = {{c.x - r, c.y - r}, {c.x - r, c.y + r},
                                                   {c.x + r, c.y + r}, {c.x + r, c.y - r},
                                                   {c.x - r, c.y - r}};
            mHandleOutlines.addLineLoop(0, square, colorOf(i));
        }
        // Handle 9 is a filled square with the same 8-pixel side.
        const double side = 8.0f / static_cast<float>(mView.getZoom());
        const glm::vec3 c = mView.sticky(9);
        mHandleSquares.addRectangle(0, c.x - side / 2, c.y - side / 2, side, side, colorOf(9));
    }
    mHandleOutlines.render(0);
    mHandleSquares.render(0);
}

// Each of handles 1 to 8 becomes a 5-pixel disc, drawn as a fan of the centre plus 13 rim points.
// Handle 9 is a 10-pixel filled square.
void QuarnWidget::drawStickyRotate()
{
    mHandleOutlines.clearVertex();
    mHandleOutlines.setAntiAlias(false);
    mHandleDiscs.clearVertex();
    mHandleSquares.clearVertex();
    const int picked = mView.pickedSticky();
    const auto colorOf = [picked](int i) { return i == picked ? kHandlePicked : kHandleRed; };

    addSelectionOutline();
    const float d = 1.0f / static_cast<float>(mView.getZoom());
    const double r = 5.0 * d;
    for (int i = 1; i <= 8; ++i) {
        const glm::vec3 c = mView.sticky(i);
        std::vector<glm::vec4> fan = {{c.x, c.y, 0.0f, 1.0f}};
        for (int step = 0; step <= 12; ++step) {
            // Steps of 30° from 0 to 360 make the last rim point repeat the first, closing the
            // disc. The rim starts straight above the centre and, since x moves by −sin, runs
            // anticlockwise.
            const double a = step * 30.0 * M_PI / 180.0;
            fan.emplace_back(static_cast<float>(c.x - r * std::sin(a)),
                             static_cast<float>(c.y + r * std::cos(a)), 0.0f, 1.0f);
        }
        mHandleDiscs.addFan(0, fan, colorOf(i));
    }
    const double side = 10.0 / mView.getZoom();
    const glm::vec3 c = mView.sticky(9);
    mHandleSquares.addRectangle(0, c.x - side / 2, c.y - side / 2, side, side, colorOf(9));
    mHandleOutlines.render(0);
    mHandleDiscs.render(0);
    mHandleSquares.render(0);
}

} // namespace Quarn2D
