// SPDX-License-Identifier: GPL-3.0-or-later
// A view drawn by a render engine into a 200 x 200 framebuffer, and the
// small builders its tests share.
#pragma once

#include "GlTestContext.h"

#include "Model/Group.h"
#include "OpenGL/GlHandler.h"
#include "Model/Rectangle.h"
#include "Render/RenderEngine.h"
#include "View/View.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace QuarnTest {

constexpr int kSize = 200;
constexpr uint32_t kBackground = 0xff000000;
constexpr uint32_t kRed = 0xffff0000;
constexpr uint32_t kGreen = 0xff00ff00;
constexpr uint32_t kBlue = 0xff0000ff;

// A filled rectangle at (x, y), without a line unless one is asked for.
inline Quarn2D::SmartPtr<Quarn2D::Object>
rectangle(double width, double height, double x, double y, const Color& fill,
          Quarn2D::PropertyLine::ELineType lineType = Quarn2D::PropertyLine::LineNone)
{
    using namespace Quarn2D;
    Rectangle* r = new Rectangle;
    PropertyRectangle geometry;
    geometry.width = width;
    geometry.height = height;
    r->setPropertyRectangle(geometry);
    PropertyLine line = r->propertyLine();
    line.setLineType(lineType);
    r->setPropertyLine(line);
    PropertyFill f = r->propertyFill();
    f.setColor(fill);
    r->setPropertyFill(f);
    r->moveTo(x, y);
    return SmartPtr<Object>(r);
}

inline Quarn2D::SmartPtr<Quarn2D::Object> group(std::vector<Quarn2D::SmartPtr<Quarn2D::Object>> children)
{
    Quarn2D::Group* g = new Quarn2D::Group;
    for (Quarn2D::SmartPtr<Quarn2D::Object>& child : children)
        g->objects().append(child);
    return Quarn2D::SmartPtr<Quarn2D::Object>(g);
}

inline Quarn2D::SmartPtr<Quarn2D::Action> action(Quarn2D::EActionType type)
{
    Quarn2D::Action* a = new Quarn2D::Action;
    a->setType(type);
    return Quarn2D::SmartPtr<Quarn2D::Action>(a);
}

// Skips without a context; the view is empty and not drawn until frame().
class RenderEngineFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        QUARN_REQUIRE_GL();
        Quarn2D::OpenGL::GlHandler& handler = Quarn2D::OpenGL::GlHandler::instance();
        ASSERT_TRUE(handler.usable());
        handler.setBlendFunction(GL_SRC_ALPHA);
        handler.setZoom(1.0f);
        fb = std::make_unique<GlFramebuffer>(kSize, kSize);
        ASSERT_TRUE(fb->complete());
        engine = std::make_unique<Quarn2D::RenderEngine>();
    }

    void TearDown() override
    {
        // The batches free their GL objects with the context still current.
        engine.reset();
        fb.reset();
        view.objects().clear();
    }

    // One frame as the editor's canvas paints it.
    void frame(double window = kSize)
    {
        fb->bind();
        fb->clear(0, 0, 0, 1);
        engine->setView(&view);
        engine->setWindowSize(window, window, 1);
        engine->setProjectionView();
        engine->render();
    }

    Quarn2D::View view;
    std::unique_ptr<GlFramebuffer> fb;
    std::unique_ptr<Quarn2D::RenderEngine> engine;
};

} // namespace QuarnTest
