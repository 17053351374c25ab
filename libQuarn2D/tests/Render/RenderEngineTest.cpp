// SPDX-License-Identifier: GPL-3.0-or-later
// The render engine's pure helpers: projection, dash phase and geometry-action test.
#include "Model/Rectangle.h"
#include "Render/RenderEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quarn2D;

TEST(RenderEngineTest, ProjectionMapsTheViewOntoTheWindow)
{
    const glm::mat4 m = RenderEngine::projection(10, 20, 2, 200, 100);
    EXPECT_FLOAT_EQ(m[0][0], 0.02f);
    EXPECT_FLOAT_EQ(m[1][1], 0.04f);
    EXPECT_FLOAT_EQ(m[2][2], -0.0001f);
    EXPECT_FLOAT_EQ(m[3][0], -0.2f);
    EXPECT_FLOAT_EQ(m[3][1], -0.8f);
    EXPECT_FLOAT_EQ(m[3][3], 1.0f);
    // The centre lands in the middle of the window, one unit right is z pixels right.
    const glm::vec4 centre = m * glm::vec4(10, 20, 0, 1);
    EXPECT_NEAR(centre.x, 0.0f, 1e-6);
    EXPECT_NEAR(centre.y, 0.0f, 1e-6);
    const glm::vec4 right = m * glm::vec4(11, 20, 0, 1);
    EXPECT_NEAR(right.x * 100.0f, 2.0f, 1e-5) << "two of the window's 100 half-width pixels";
}

TEST(RenderEngineTest, StipplePhaseWrapsWithoutMovingTheDashes)
{
    struct Case
    {
        const char* name;
        float zoom;
        float period;
    } cases[] = {{"zoom 1", 1.0f, 32.0f}, {"zoom 4", 4.0f, 8.0f}, {"zoom 0.5", 0.5f, 64.0f},
                 {"zero zoom counts as 1", 0.0f, 32.0f},
                 {"NaN zoom counts as 1", std::numeric_limits<float>::quiet_NaN(), 32.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every step, the wrapping ones included, moves the dashes by 0.1
        // modulo a whole stipple period, long after a growing float would
        // have stopped changing.
        float phase = 0.0f;
        int wraps = 0;
        for (int i = 0; i < 200000; ++i) {
            const float next = RenderEngine::advanceStipplePhase(phase, c.zoom);
            ASSERT_GE(next, 0.0f);
            ASSERT_LT(next, c.period);
            ASSERT_NEAR(std::fmod(next - phase + c.period, c.period), 0.1f, 1e-3f) << "step " << i;
            wraps += next < phase ? 1 : 0;
            phase = next;
        }
        EXPECT_GT(wraps, 100);
    }
}

TEST(RenderEngineTest, OnlyLineWidthSegmentAndNodeActionsChangeGeometry)
{
    for (int type = ActionNone; type <= ActionTranslateNode; ++type) {
        SCOPED_TRACE(type);
        Rectangle r;
        Action* a = new Action;
        a->setType(EActionType(type));
        r.actions().append(SmartPtr<Action>(a));
        const bool geometry = type == ActionLineWidth || type == ActionSegment || type == ActionTranslateNode;
        EXPECT_EQ(RenderEngine::carriesGeometryAction(r), geometry);
    }
    Rectangle none;
    EXPECT_FALSE(RenderEngine::carriesGeometryAction(none));
}
