// SPDX-License-Identifier: GPL-3.0-or-later
// Frame time of a running view: 10,000 objects, a third of them animated by
// actions bound to 1,000 generated signals, drawn into a 1920x1080 framebuffer object.
#include <GL/glew.h>

#include "DataSourceAuto.h"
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

#include <string>

using namespace Quarn2D;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kObjects = 10000;
constexpr int kVariables = 1000;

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

// One action bound to "Signals.s<n>", whose signal runs from -1 to 1.
SmartPtr<Action> boundAction(EActionType type, int variable, double lo, double hi)
{
    Action* a = new Action;
    a->setType(type);
    ActionParameter mapping;
    mapping.variable = "Signals.s" + std::to_string(variable);
    mapping.input1 = -1.0;
    mapping.input2 = 1.0;
    mapping.output1 = lo;
    mapping.output2 = hi;
    mapping.limit = true;
    a->setActionParameter(mapping);
    if (type == ActionLineWidth) {
        ActionParameterLineWidth p;
        p.type = 1;
        a->setActionParameterLineWidth(p);
    } else if (type == ActionText) {
        ActionParameterText p;
        p.text = "%.1f";
        a->setActionParameterText(p);
    } else if (type == ActionFillColor) {
        ActionParameterColor p;
        p.type = 1;
        p.color2 = Color(0, 0, 255);
        a->setActionParameterColor(p);
    } else if (type == ActionTranslateNode) {
        ActionParameterTranslateNode p;
        p.node = 1;
        p.axis = 1;
        a->setActionParameterTranslateNode(p);
    }
    return SmartPtr<Action>(a);
}

// The action a animated object of the kind gets; every fifth one changes geometry.
SmartPtr<Action> animation(int kind, int i)
{
    const int variable = i % kVariables;
    const bool geometry = (i / 3) % 5 == 0;
    switch (kind) {
    case 0:
        return geometry ? boundAction(ActionLineWidth, variable, 1, 3)
                        : boundAction(i % 2 ? ActionRotate : ActionFillColor, variable, 0, 1);
    case 1:
        return geometry ? boundAction(ActionSegment, variable, 90, 360) : boundAction(ActionScale, variable, 0.5, 1.5);
    case 2:
        return geometry ? boundAction(ActionTranslateNode, variable, -2, 2)
                        : boundAction(ActionTranslate, variable, -3, 3);
    default:
        return boundAction(ActionText, variable, 0, 100);
    }
}

SmartPtr<Object> makeObject(int i)
{
    // A 100 x 100 grid of 19 x 10 cells covering the window at zoom 1.
    const double x = -kWidth / 2.0 + 9.5 + 19.0 * (i % 100);
    const double y = -kHeight / 2.0 + 5.0 + 10.8 * (i / 100);
    const int kind = i % 4;
    Object* object = nullptr;
    if (kind == 0) {
        Rectangle* r = new Rectangle;
        PropertyRectangle geometry;
        geometry.width = 15;
        geometry.height = 8;
        r->setPropertyRectangle(geometry);
        object = r;
    } else if (kind == 1) {
        Ellipse* e = new Ellipse;
        PropertyEllipse geometry = e->propertyEllipse();
        geometry.width = 15;
        geometry.height = 8;
        e->setPropertyEllipse(geometry);
        object = e;
    } else if (kind == 2) {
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
    } else {
        Text* t = new Text;
        PropertyText text = t->propertyText();
        text.text = std::to_string(i % 1000);
        text.family = "DejaVu Sans";
        text.pointSize = 8;
        t->setPropertyText(text);
        object = t;
    }
    PropertyLine line = object->propertyLine();
    line.setLineWidth(1.0);
    object->setPropertyLine(line);
    object->moveTo(x, y);
    if (i % 3 == 0)
        object->actions().append(animation(kind, i));
    return SmartPtr<Object>(object);
}

void BM_RenderEngineActionsRunFrame(benchmark::State& state)
{
    if (!makeContext()) {
        state.SkipWithError("no OpenGL 3.3 context (run under a display or xvfb-run)");
        return;
    }
    Target target;
    View view;
    FontContainer::instance().addPath("../fonts/");
    FontContainer::instance().scanFonts();

    DataSourceAuto* signals = new DataSourceAuto;
    signals->info()->userName = "Signals";
    for (int v = 0; v < kVariables; ++v) {
        DsVariable variable;
        variable.setName("s" + std::to_string(v));
        signals->addVariable(variable);
    }
    for (int v = 0; v < kVariables; ++v)
        signals->variables()[size_t(v)].dsProperty(DataSourceAuto::ParamFrequency).number = 0.1 + 0.01 * v;
    view.dataSources().append(SmartPtr<DataSource>(signals));
    for (int i = 0; i < kObjects; ++i)
        view.objects().append(makeObject(i));

    RenderEngine engine;
    engine.setView(&view);
    engine.setWindowSize(kWidth, kHeight, 1.0);
    view.startView();
    engine.startView();
    // The first frame builds the glyph atlas and every object's geometry.
    view.calculateRun();
    engine.setProjectionView();
    engine.render();
    glFinish();
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        view.calculateRun();
        engine.setProjectionView();
        engine.render();
        glFinish();
    }
    view.stopView();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RenderEngineActionsRunFrame)->Unit(benchmark::kMillisecond);

} // namespace
