// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlCallCounter.h"
#include "GlTestContext.h"

#include "OpenGL/GlHandler.h"
#include "OpenGL/GlLineStrips.h"
#include "OpenGL/GlLines.h"
#include "OpenGL/GlPolygons.h"
#include "OpenGL/GlPrimitive.h"
#include "OpenGL/GlStateCache.h"
#include "OpenGL/GlText.h"
#include "OpenGL/GlTextureFont.h"
#include "OpenGL/GlTriangle.h"
#include "OpenGL/GlTriangleFans.h"
#include "OpenGL/GlTriangleStrips.h"
#include "OpenGL/GlTriangles.h"
#include "OpenGL/MatrixStack.h"
#include "Resources/Font.h"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <memory>
#include <vector>

using namespace Quarn2D;
using namespace Quarn2D::OpenGL;
using QuarnTest::GlCallCounter;

namespace {

constexpr int kSize = 64;
const glm::vec4 kRedF{1, 0, 0, 1};
const glm::vec4 kGreenF{0, 1, 0, 1};
const glm::vec4 kBlueF{0, 0, 1, 1};
const glm::mat4 kProjection = glm::ortho(0.0f, float(kSize), 0.0f, float(kSize), -1.0f, 1.0f);

std::vector<glm::vec2> box(float x0, float y0, float x1, float y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

const char* const kSans = "../fonts/DejaVuSans.ttf";

std::vector<glm::vec2> triangle(float x0, float y0, float x1, float y1)
{
    return {{x0, y0}, {x1, y0}, {x0, y1}};
}

glmx::vertex3 vertex(float x, float y, glm::vec4 color)
{
    glmx::vertex3 v;
    v.vertex = {x, y, 0.0f};
    v.color = color;
    return v;
}

// Two objects, ids 0 and 1, of one batch in one drawing state. recolour is
// empty for a batch whose colours are vertex attributes only.
struct TwoObjects
{
    std::function<void(int)> render;
    std::function<void(glm::vec4)> recolour;
    std::shared_ptr<void> batch;
};

template <typename Batch>
TwoObjects hold(std::shared_ptr<Batch> batch, bool colourIsUniform)
{
    TwoObjects two;
    two.render = [batch](int id) { batch->render(id); };
    if (colourIsUniform)
        two.recolour = [batch](glm::vec4 color) { batch->setColor(color); };
    two.batch = batch;
    return two;
}

template <typename Batch>
TwoObjects fans(std::shared_ptr<Batch> batch)
{
    batch->addFan(0, box(4, 4, 20, 20), kRedF);
    batch->addFan(1, box(32, 32, 56, 56), kRedF);
    batch->setColor(kRedF);
    return hold(batch, true);
}

FontRender& sansRenderer()
{
    static Font font;
    static bool read = font.readFont(kSans);
    EXPECT_TRUE(read);
    return font.renderer(40);
}

struct BatchKind
{
    const char* name;
    bool restart;
    std::function<TwoObjects()> make;
};

const BatchKind kBatchKinds[] = {
    {"GlPolygons", true,
     [] {
         auto b = std::make_shared<GlPolygons>();
         b->addTriangleFan(0, box(4, 4, 20, 20));
         b->addTriangleFan(1, box(32, 32, 56, 56));
         b->setColor(kRedF);
         return hold(b, true);
     }},
    {"GlTriangleFans", true, [] { return fans(std::make_shared<GlTriangleFans>()); }},
    {"GlTriangle", true, [] { return fans(std::make_shared<GlTriangle>(GL_TRIANGLE_FAN)); }},
    {"GlTriangles", false,
     [] {
         auto b = std::make_shared<GlTriangles>();
         b->addOutline(0, triangle(4, 4, 20, 20), kRedF);
         b->addOutline(1, triangle(32, 32, 56, 56), kRedF);
         b->setColor(kRedF);
         return hold(b, true);
     }},
    {"GlLines", false,
     [] {
         auto b = std::make_shared<GlLines>();
         b->addVertices(0, {vertex(4, 4, kRedF), vertex(20, 20, kRedF)});
         b->addVertices(1, {vertex(32, 32, kRedF), vertex(56, 56, kRedF)});
         b->setColor(kRedF);
         return hold(b, true);
     }},
    {"GlLineStrips", true,
     [] {
         auto b = std::make_shared<GlLineStrips>();
         b->addLineLoop(0, box(4, 4, 20, 20), kRedF);
         b->addLineLoop(1, box(32, 32, 56, 56), kRedF);
         b->setColor(kRedF);
         return hold(b, true);
     }},
    {"GlPrimitive", true,
     [] {
         // GlPrimitive leaves "baseColor" to whoever used program 12 before.
         GlHandler::instance().activateShader(StandardShaderId::Primitive);
         GlHandler::instance().setFloatVar(GlUniform::BaseColor, 1.0f, 1.0f, 1.0f, 1.0f);
         auto b = std::make_shared<GlPrimitive>();
         b->setType(GL_TRIANGLE_FAN);
         b->addVertices(0, {vertex(4, 4, kRedF), vertex(20, 4, kRedF), vertex(20, 20, kRedF)});
         b->addVertices(1, {vertex(32, 32, kRedF), vertex(56, 32, kRedF), vertex(56, 56, kRedF)});
         b->setColor(kRedF);
         return hold(b, true);
     }},
    {"GlTriangleStrips", true,
     [] {
         auto b = std::make_shared<GlTriangleStrips>();
         b->addRectangle(0, 4, 4, 16, 16, kRedF);
         b->addRectangle(1, 32, 32, 24, 24, kRedF);
         return hold(b, false);
     }},
    {"GlText", false,
     [] {
         auto b = std::make_shared<GlText>();
         b->setIsSdf(sansRenderer().isSdf());
         b->setColor(kRedF);
         TwoObjects two;
         // Both objects are the one-glyph text at the same place: the glyph's
         // offset is the same too.
         two.render = [b](int) { b->render(sansRenderer(), "1", EAlignLeftLower, EFontLeftToRight); };
         two.recolour = [b](glm::vec4 color) { b->setColor(color); };
         two.batch = b;
         return two;
     }},
    {"GlTextureFont", false,
     [] {
         auto b = std::make_shared<GlTextureFont>();
         EXPECT_TRUE(b->load(kSans, 16));
         b->setColor(kRedF);
         TwoObjects two;
         two.render = [b](int) { b->renderFont("1", GlTextureFont::ECenter); };
         two.recolour = [b](glm::vec4 color) { b->setColor(color); };
         two.batch = b;
         return two;
     }},
};

int uniformCalls(const GlCallCounter& calls)
{
    int n = 0;
    for (const char* name : {"glUniform1f", "glUniform2f", "glUniform3f", "glUniform4f", "glUniform1i",
                             "glUniform1iv", "glUniformMatrix4fv"})
        n += calls.count(name);
    return n;
}

class GlStateCacheGlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QUARN_REQUIRE_GL();
        handler = &GlHandler::instance();
        ASSERT_TRUE(handler->usable());
        fb = std::make_unique<QuarnTest::GlFramebuffer>(kSize, kSize);
        ASSERT_TRUE(fb->complete());
        fb->clear(0, 0, 0, 1);
        MatrixSet(kProjection);
        handler->setViewPort({float(kSize), float(kSize)});
        handler->setZoom(1.0f);
    }

    void TearDown() override
    {
        if (handler)
            handler->deactivateShader();
    }

    std::vector<uint32_t> pixels() { return fb->pixels(); }

    GlHandler* handler = nullptr;
    std::unique_ptr<QuarnTest::GlFramebuffer> fb;
};

} // namespace

// Within a frame the second object of a batch finds everything in place; a
// new colour is the one upload it needs.
TEST_F(GlStateCacheGlTest, SecondObjectOfABatchSetsNothingTwice)
{
    GlPolygons batch;
    batch.addTriangleFan(0, box(4, 4, 20, 20));
    batch.addTriangleFan(1, box(32, 32, 56, 56));
    batch.setColor(kRedF);
    batch.render(0); // creates and uploads outside the count

    GlStateCache::Frame frame;
    GlCallCounter calls;
    batch.render(0);
    batch.render(1);
    for (const char* once : {"glUseProgram", "glBindVertexArray", "glEnable(3042)", "glBlendFunc",
                             "glEnable(36765)", "glPrimitiveRestartIndex", "glPolygonMode"}) {
        SCOPED_TRACE(once);
        EXPECT_EQ(calls.count(once), 1);
    }
    EXPECT_EQ(calls.count("glDrawElements"), 2);

    calls.reset();
    batch.render(1);
    EXPECT_EQ(uniformCalls(calls), 0);
    EXPECT_EQ(calls.count("glDrawElements"), 1);
    EXPECT_EQ(calls.calls().size(), 3u) << "the draw between one drain and one check";

    calls.reset();
    batch.setColor(kBlueF);
    batch.render(1);
    EXPECT_EQ(uniformCalls(calls), 1);
    EXPECT_EQ(calls.count("glUniform4f"), 1);
    EXPECT_EQ(fb->pixel(10, 10), 0xffff0000u);
    EXPECT_EQ(fb->pixel(44, 44), 0xff0000ffu);
}

// The same for every batch kind: a run of draws of one batch sets its GL state
// once, uploads nothing for an object in the state of the one before, and
// exactly the colour when only that changed.
TEST_F(GlStateCacheGlTest, EveryBatchKindSetsItsStateOncePerRun)
{
    for (const BatchKind& kind : kBatchKinds) {
        SCOPED_TRACE(kind.name);
        TwoObjects two = kind.make();
        two.render(0); // creates and uploads outside the count
        two.render(1);

        GlStateCache::Frame frame;
        GlCallCounter calls;
        two.render(0);
        two.render(1);
        for (const char* once : {"glUseProgram", "glBindVertexArray", "glEnable(3042)", "glBlendFunc"}) {
            SCOPED_TRACE(once);
            EXPECT_EQ(calls.count(once), 1);
        }
        for (const char* restart : {"glEnable(36765)", "glPrimitiveRestartIndex"}) {
            SCOPED_TRACE(restart);
            EXPECT_EQ(calls.count(restart), kind.restart ? 1 : 0);
        }
        EXPECT_EQ(calls.count("glDisable"), 0) << "nothing is undone between draws";

        calls.reset();
        two.render(1);
        EXPECT_EQ(uniformCalls(calls), 0);
        EXPECT_EQ(calls.count("glUseProgram") + calls.count("glBindVertexArray") + calls.count("glBindTexture"), 0);

        if (two.recolour) {
            calls.reset();
            two.recolour(kBlueF);
            two.render(1);
            EXPECT_EQ(uniformCalls(calls), 1);
            EXPECT_EQ(calls.count("glUniform4f"), 1);
        }
    }
}

// Each program remembers the matrix it holds: a program made current again
// after the matrix changed under another one still gets the new matrix.
TEST_F(GlStateCacheGlTest, EachProgramGetsTheMatrixItMissed)
{
    GlPolygons single; // program 13
    single.addTriangleFan(0, box(0, 0, 8, 8));
    single.setColor(kRedF);
    GlPolygons coloured; // program 12, colour per vertex
    coloured.addTriangleFan(0, box(16, 0, 24, 8), kGreenF);
    const glm::mat4 moved = glm::translate(kProjection, glm::vec3(20, 30, 0));

    // Alone, outside a frame: each program uploads whatever it is given.
    MatrixSet(moved);
    single.render(0);
    coloured.render(0);
    const std::vector<uint32_t> alone = pixels();

    fb->clear(0, 0, 0, 1);
    {
        GlStateCache::Frame frame;
        MatrixSet(kProjection);
        single.render(0);
        coloured.render(0);
        fb->clear(0, 0, 0, 1);
        MatrixSet(moved);
        single.render(0);
        coloured.render(0);
    }
    EXPECT_EQ(pixels(), alone);
    EXPECT_EQ(fb->pixel(24, 34), 0xffff0000u);
    EXPECT_EQ(fb->pixel(40, 34), 0xff00ff00u);
    MatrixSet(kProjection);
}

// Every batch kind shares a frame with another program: drawn in turn under
// one matrix and then under a moved one, they show what they draw outside a
// frame under the moved one. A batch that uploads its matrix before making
// its program current, or trusts a matrix its program never got, fails here.
TEST_F(GlStateCacheGlTest, EveryBatchKindGetsTheMatrixItMissed)
{
    const glm::mat4 moved = glm::translate(kProjection, glm::vec3(20, 30, 0));
    for (const BatchKind& kind : kBatchKinds) {
        SCOPED_TRACE(kind.name);
        TwoObjects two = kind.make();
        GlPolygons other;
        other.addTriangleFan(0, box(0, 0, 8, 8));
        other.setColor(kGreenF);

        // Grey, so that a batch without a colour attribute shows its black.
        fb->clear(0.5f, 0.5f, 0.5f, 1);
        const uint32_t background = fb->pixel(0, 0);
        MatrixSet(moved);
        two.render(0);
        other.render(0);
        const std::vector<uint32_t> alone = pixels();
        int drawn = 0;
        for (uint32_t pixel : alone)
            drawn += pixel != background && pixel != 0xff00ff00u ? 1 : 0;
        EXPECT_GT(drawn, 0) << "the batch draws something of its own";

        fb->clear(0.5f, 0.5f, 0.5f, 1);
        {
            GlStateCache::Frame frame;
            MatrixSet(kProjection);
            two.render(0);
            other.render(0);
            fb->clear(0.5f, 0.5f, 0.5f, 1);
            MatrixSet(moved);
            two.render(0);
            other.render(0);
        }
        const std::vector<uint32_t> inFrame = pixels();
        int differing = 0;
        for (size_t i = 0; i < alone.size(); ++i)
            differing += inFrame[i] != alone[i] ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
    MatrixSet(kProjection);
}

// Outside a frame nothing is skipped: a batch drawn on its own sets its state.
TEST_F(GlStateCacheGlTest, OutsideAFrameEveryDrawSetsItsState)
{
    GlPolygons batch;
    batch.addTriangleFan(0, box(4, 4, 20, 20));
    batch.setColor(kGreenF);
    batch.render(0);
    GlCallCounter calls;
    batch.render(0);
    batch.render(0);
    EXPECT_EQ(calls.count("glUseProgram"), 2);
    EXPECT_EQ(calls.count("glEnable(36765)"), 2);
    EXPECT_EQ(calls.count("glBindVertexArray(0)"), 2);
    EXPECT_EQ(calls.count("glDisable(36765)"), 2);
    EXPECT_EQ(uniformCalls(calls), 0) << "the programs' value caches still hold";
}
