// SPDX-License-Identifier: GPL-3.0-or-later
// The rulers along the top and left edges, in pixel coordinates.
#include "QuarnWidget.h"

#include "CanvasRuler.h"
#include "OpenGL/MatrixStack.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <vector>

namespace Quarn2D {

namespace {

// Narrows the pixel coordinates to float and puts the point at z 0, since the rulers are flat.
glmx::vertex3 vertex(double x, double y)
{
    glmx::vertex3 v;
    v.vertex = {static_cast<float>(x), static_cast<float>(y), 0.0f};
    return v;
}

// The transform that places one label: a pure translation to its anchor point in pixels.
glm::mat4 placement(double x, double y)
{
    return glm::translate(glm::mat4(1.0f), glm::vec3(static_cast<float>(x), static_cast<float>(y), 0.0f));
}

// Tick lengths in pixels: labelled, half-way and the rest.
double tickLength(int i)
{
    // i counts the ten ticks of one label step. The labelled tick is the longest and the middle
    // one is medium: i 0 gives 15, i 5 gives 10, and i 3 gives 5.
    return i == 0 ? 15.0 : i == 5 ? 10.0 : 5.0;
}

} // namespace

// Rebuilds all four buffers from the widget's current size and view. Clearing first keeps repeated
// calls from piling up geometry.
void QuarnWidget::initRuler()
{
    mRulerBackground.clearVertex();
    mRulerTicks.clearVertex();
    mRulerFont.clearVertex();
    mRulerMarkers.clearVertex();

    const double w = width();
    const double h = height();
    const double t = mRulerWidth;
    // Group 0 holds the left strip of width t and the strip along y h - t. Group 1 holds only the
    // corner square where they meet, which drawRuler draws last.
    mRulerBackground.addRectangle(0, 0, 0, t, h);
    mRulerBackground.addRectangle(0, t, h - t, w - t, t);
    mRulerBackground.addRectangle(1, 0, h - t, t, t);
    // The inner border lines of both strips. The ticks start at them.
    mRulerTicks.addLine(vertex(t, h - t), vertex(w - t, h - t));
    mRulerTicks.addLine(vertex(t, h - t), vertex(t, 0));

    const double zoom = mView.getZoom();
    // Each label value gets ten ticks, step.tick apart, so the step chooses both the label spacing
    // and the tick spacing for this zoom.
    const CanvasRuler::Step step = CanvasRuler::step(zoom);

    const GridRun top = CanvasRuler::labels(mView.getXmin(), mView.getXmax(), step.label, zoom, w);
    for (int k = 0; k < top.count; ++k) {
        const double u = top.at(k);
        for (int i = 0; i < 10; ++i) {
            double sx = 0;
            double unused = 0;
            // Only the x coordinate is wanted here; the y input of 0 and its result are ignored.
            mView.draw2screenpix(static_cast<float>(u + i * step.tick), 0, &sx, &unused);
            // Far from the origin a value may not fit a float.
            if (!std::isfinite(sx))
                continue;
            // Ticks grow from just past the border line into the strip. For example, a labelled
            // tick runs from h - t + 1 to h - t + 15.
            mRulerTicks.addLine(vertex(sx, h - t + 1), vertex(sx, h - t + tickLength(i)));
            // Only the first tick of each step carries the label, 2 pixels past the tick and 18
            // pixels into the strip.
            if (i == 0)
                mRulerFont.addText(CanvasRuler::labelText(u), placement(sx + 2, h - t + 18),
                                   OpenGL::GlTextureFont::ELeftTop, OpenGL::GlTextureFont::ELeftToRight);
        }
    }

    const GridRun left = CanvasRuler::labels(mView.getYmin(), mView.getYmax(), step.label, zoom, h);
    for (int k = 0; k < left.count; ++k) {
        const double u = left.at(k);
        for (int i = 0; i < 10; ++i) {
            double unused = 0;
            double sy = 0;
            mView.draw2screenpix(0, static_cast<float>(u + i * step.tick), &unused, &sy);
            if (!std::isfinite(sy))
                continue;
            // On the left strip, ticks grow from the border at x t towards x 0.
            mRulerTicks.addLine(vertex(t, sy), vertex(t - tickLength(i), sy));
            // The left labels run top to bottom, offset by -15 and -12 pixels from the labelled
            // tick.
            if (i == 0)
                mRulerFont.addText(CanvasRuler::labelText(u), placement(t - 15, sy - 12),
                                   OpenGL::GlTextureFont::ELeftBaseline,
                                   OpenGL::GlTextureFont::ETopToBottom);
        }
    }

    // Both markers have their tip at the origin, so translating them moves the tip onto the snap
    // coordinate. Group 0 opens to +y for the top strip; group 1 opens to -x for the left strip.
    mRulerMarkers.addOutline(0, std::vector<glm::vec2>{{0, 0}, {-5, 5}, {5, 5}});
    mRulerMarkers.addOutline(1, std::vector<glm::vec2>{{0, 0}, {-5, 5}, {-5, -5}});
}

void QuarnWidget::drawRuler()
{
    // The geometry is rebuilt on each draw, so changes to size, zoom or pan appear at once.
    initRuler();
    setViewPort(1);
    mRulerBackground.render(0);
    mRulerTicks.render(0);
    mRulerFont.render();

    const double h = height();
    const double t = mRulerWidth;
    double sx = 0;
    double sy = 0;
    // The snap point in screen pixels: its x places the top marker and its y places the left
    // marker.
    mView.draw2screenpix(mSnapX, mSnapY, &sx, &sy);
    // Each marker gets its own push and pop, so the first translation does not add to the second.
    OpenGL::MatrixPush();
    OpenGL::MatrixTranslate(sx, h - t, 0);
    mRulerMarkers.render(0);
    OpenGL::MatrixPop();
    OpenGL::MatrixPush();
    OpenGL::MatrixTranslate(t, sy, 0);
    mRulerMarkers.render(1);
    OpenGL::MatrixPop();
    // Last, over the ends of both strips.
    mRulerBackground.render(1);
}

} // namespace Quarn2D
