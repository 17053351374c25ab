// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlCallCounter.h"
#include "GlTestContext.h"

#include "OpenGL/GlHandler.h"
#include "OpenGL/GlPolygons.h"
#include "OpenGL/GlStateCache.h"
#include "OpenGL/MatrixStack.h"

#include <glm/gtc/matrix_transform.hpp>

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

    std::vector<uint32_t> pixels()
    {
        std::vector<uint32_t> out;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                out.push_back(fb->pixel(x, y));
        return out;
    }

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
