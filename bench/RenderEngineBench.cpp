// SPDX-License-Identifier: GPL-3.0-or-later
// Frame time of the render engine: 10,000 objects into a 1920x1080 framebuffer object.
#include <GL/glew.h>

#include "Ellipse.h"
#include "FontContainer.h"
#include "OpenGL/GlHandler.h"
#include "Polygon.h"
#include "Rectangle.h"
#include "RenderEngine.h"
#include "Text.h"
#include "View.h"

#include "QtGlContext.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace Quarn2D;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kObjects = 10000;

// One OpenGL 3.3 context for the process, kept current; false without a display.
bool makeContext()
{
    return QuarnTest::makeQtGlContext(nullptr) && OpenGL::GlHandler::instance().usable();
}

// A 1920x1080 RGBA8 target with depth and stencil, bound while it lives.
class Target
{
public:
    Target()
    {
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glGenRenderbuffers(2, mBuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, mBuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mBuffers[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, mBuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mBuffers[1]);
        glViewport(0, 0, kWidth, kHeight);
    }
    ~Target()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, mBuffers);
        glDeleteFramebuffers(1, &mFramebuffer);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

private:
    GLuint mFramebuffer = 0;
    GLuint mBuffers[2] = {0, 0};
};

SmartPtr<Object> makeObject(int i)
{
    // A 100 x 100 grid of 19 x 10 cells covering the window at zoom 1.
    const double x = -kWidth / 2.0 + 9.5 + 19.0 * (i % 100);
    const double y = -kHeight / 2.0 + 5.0 + 10.8 * (i / 100);
    Object* object = nullptr;
    switch (i % 4) {
    case 0: {
        Rectangle* r = new Rectangle;
        PropertyRectangle geometry;
        geometry.width = 15;
        geometry.height = 8;
        geometry.radiusX = 2;
        geometry.radiusY = 2;
        r->setPropertyRectangle(geometry);
        object = r;
        break;
    }
    case 1: {
        Ellipse* e = new Ellipse;
        PropertyEllipse geometry = e->propertyEllipse();
        geometry.width = 15;
        geometry.height = 8;
        e->setPropertyEllipse(geometry);
        object = e;
        break;
    }
    case 2: {
        Polygon* p = new Polygon;
        PropertyPolygon geometry;
        for (const glm::vec2& at : {glm::vec2(-7, -4), glm::vec2(0, 4), glm::vec2(7, -4)}) {
            PropertyPolygon::Point point;
            point.position = glm::vec3(at, 0.0f);
            geometry.points.push_back(point);
        }
        geometry.closed = true;
        p->setPropertyPolygon(geometry);
        PropertyFill fill = p->propertyFill();
        fill.setFillType(PropertyFill::FillSolid);
        p->setPropertyFill(fill);
        object = p;
        break;
    }
    default: {
        Text* t = new Text;
        PropertyText text = t->propertyText();
        text.text = std::to_string(i % 1000);
        text.family = "DejaVu Sans";
        text.pointSize = 8;
        t->setPropertyText(text);
        object = t;
        break;
    }
    }
    PropertyLine line = object->propertyLine();
    line.setLineWidth(1.0);
    object->setPropertyLine(line);
    object->moveTo(x, y);
    return SmartPtr<Object>(object);
}

void fill(View& view)
{
    FontContainer::instance().addPath("../fonts/");
    FontContainer::instance().scanFonts();
    for (int i = 0; i < kObjects; ++i)
        view.objects().append(makeObject(i));
}

void frames(benchmark::State& state, bool run)
{
    if (!makeContext()) {
        state.SkipWithError("no OpenGL 3.3 context (run under a display or xvfb-run)");
        return;
    }
    Target target;
    View view;
    fill(view);
    RenderEngine engine;
    engine.setView(&view);
    engine.setWindowSize(kWidth, kHeight, 1.0);
    if (run) {
        view.startView();
        engine.startView();
    }
    // The first frame builds the glyph atlas and every object's geometry.
    engine.setProjectionView();
    engine.render();
    glFinish();
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        engine.setProjectionView();
        engine.render();
        glFinish();
    }
    if (run)
        view.stopView();
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// Edit mode: every frame rebuilds all batches.
void BM_RenderEngineEditFrame(benchmark::State& state)
{
    frames(state, false);
}
BENCHMARK(BM_RenderEngineEditFrame)->Unit(benchmark::kMillisecond);

// Run mode: the batches stay; only the draw walk runs.
void BM_RenderEngineRunFrame(benchmark::State& state)
{
    frames(state, true);
}
BENCHMARK(BM_RenderEngineRunFrame)->Unit(benchmark::kMillisecond);

} // namespace
