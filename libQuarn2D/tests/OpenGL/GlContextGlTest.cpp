// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlTestContext.h"

// The fixture itself: a cleared framebuffer reads back its colour.
TEST(GlContextTest, ClearedFramebufferReadsBack)
{
    QUARN_REQUIRE_GL();
    QuarnTest::GlFramebuffer fb(16, 16);
    ASSERT_TRUE(fb.complete());
    fb.clear(1, 0, 0, 1);
    const uint32_t p = fb.pixel(3, 5);
    EXPECT_TRUE(QuarnTest::pixelNear(p, 0xffff0000)) << QuarnTest::hex(p);
}
