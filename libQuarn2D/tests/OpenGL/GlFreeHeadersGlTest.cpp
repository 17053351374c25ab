// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's headers as a Qt canvas includes them: after Qt's OpenGL
// widget header. GLEW refuses to follow Qt's GL headers, so this file stops
// compiling as soon as one of these headers pulls a GL header back in; the
// frame is drawn and read back through Qt alone.
#include <QOpenGLWidget>

#include "Foundation/GlmxVertex3.h"
#include "Model/Rectangle.h"
#include "OpenGL/GlHandler.h"
#include "OpenGL/GlLineStrips.h"
#include "OpenGL/GlLines.h"
#include "OpenGL/GlPoints.h"
#include "OpenGL/GlTextureFont.h"
#include "OpenGL/GlTriangleFans.h"
#include "OpenGL/GlTriangleStrips.h"
#include "OpenGL/GlTriangles.h"
#include "OpenGL/MatrixStack.h"
#include "Render/RenderEngine.h"
#include "View/View.h"

#if defined(__glew_h__) || defined(__GLEW_H__) || defined(__glu_h__) || defined(__GLU_H__)
#error "a renderer header includes a GL header"
#endif

#include "QtGlContext.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Quarn2D;
using namespace Quarn2D::OpenGL;

namespace {

constexpr int kSize = 64;
constexpr QRgb kBackground = 0xff000000;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff00ff00;

class GlFreeHeadersGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!QuarnTest::makeQtGlContext(&why))
            GTEST_SKIP() << "no OpenGL 3.3 context: " << why;
        ASSERT_TRUE(GlHandler::instance().usable());
        GlHandler::instance().setZoom(1.0f);
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        fbo = std::make_unique<QOpenGLFramebufferObject>(kSize, kSize, format);
        ASSERT_TRUE(fbo->isValid());
        ASSERT_TRUE(fbo->bind());
        QOpenGLFunctions* gl = QOpenGLContext::currentContext()->functions();
        gl->glViewport(0, 0, kSize, kSize);
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    void TearDown() override
    {
        if (fbo)
            fbo->release();
        fbo.reset();
    }

    // (x, y) counted from the bottom row, as GL counts.
    QRgb pixel(int x, int y) { return image.pixel(x, kSize - 1 - y); }
    void readBack() { image = fbo->toImage(); }

    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    QImage image;
};

TEST_F(GlFreeHeadersGlTest, RenderEngineDrawsAView)
{
    Rectangle* box = new Rectangle;
    PropertyRectangle geometry;
    geometry.width = 20;
    geometry.height = 20;
    box->setPropertyRectangle(geometry);
    PropertyLine line = box->propertyLine();
    line.setLineType(PropertyLine::LineNone);
    box->setPropertyLine(line);
    PropertyFill fill = box->propertyFill();
    fill.setColor(Color(255, 0, 0, 255));
    box->setPropertyFill(fill);
    box->moveTo(-10, 0);
    View view;
    view.objects().append(SmartPtr<Object>(box));
    {
        RenderEngine engine;
        engine.setView(&view);
        engine.setWindowSize(kSize, kSize, 1);
        engine.setProjectionView();
        engine.render();
        readBack();
    }
    view.objects().clear();

    // Zoom 1 about the origin: drawing x maps to pixel 32 + x.
    EXPECT_EQ(pixel(22, 32), kRed) << std::hex << pixel(22, 32);
    EXPECT_EQ(pixel(52, 32), kBackground) << std::hex << pixel(52, 32);
    EXPECT_EQ(pixel(22, 55), kBackground) << std::hex << pixel(22, 55);
}

TEST_F(GlFreeHeadersGlTest, StippledGlLinesDrawAGappedLine)
{
    MatrixSet(glm::ortho(0.0f, float(kSize), 0.0f, float(kSize), -1.0f, 1.0f));
    {
        GlLines lines;
        lines.setColor({0, 1, 0, 1});
        lines.setStipple(0x00ff);
        glmx::vertex3 from;
        from.vertex = {0.0f, 40.5f, 0.0f};
        glmx::vertex3 to;
        to.vertex = {float(kSize), 40.5f, 0.0f};
        lines.addLine(from, to);
        lines.render(0);
        readBack();
    }

    // Half of each 16-pixel period is lit; the rows beside it stay empty.
    int lit = 0;
    for (int x = 0; x < kSize; ++x) {
        const QRgb p = pixel(x, 40);
        EXPECT_TRUE(p == kGreen || p == kBackground) << x << ": " << std::hex << p;
        lit += p == kGreen;
    }
    EXPECT_NEAR(lit, kSize / 2, 2);
    EXPECT_EQ(pixel(8, 44), kBackground);
}

} // namespace
