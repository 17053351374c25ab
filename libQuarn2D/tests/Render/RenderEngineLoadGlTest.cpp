// SPDX-License-Identifier: GPL-3.0-or-later
// The first frame of a loaded view, against the same view rebuilt explicitly.
#include "GlTestContext.h"
#include "support/EveryKindView.h"
#include "support/RenderEngineFixture.h"
#include "support/TestHome.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Quarn2D;
using namespace QuarnTest;

namespace {

class RenderEngineLoadGlTest : public RenderEngineFixture
{
protected:
    bool loadStored()
    {
        const std::string xml = readTextFile(std::string(QUARN_TEST_FIXTURE_DIR) + "EveryKindView.xml");
        const std::string path = workDir() + "/stored.q2d";
        const bool ok = !xml.empty() && writeViewArchive(path, xml) && view.loadView(path);
        std::remove(path.c_str());
        return ok;
    }

    std::vector<uint32_t> pixels() { return fb->pixels(); }
};

TEST_F(RenderEngineLoadGlTest, FirstFrameDrawsWhatTheRebuiltViewDraws)
{
    registerShippedFonts();
    ASSERT_TRUE(loadStored());
    view.setCenter(0, 0);
    frame();
    const std::vector<uint32_t> first = pixels();

    // A new engine, so that nothing of the first frame's batches is reused.
    engine = std::make_unique<RenderEngine>();
    ASSERT_TRUE(loadStored());
    view.setCenter(0, 0);
    rebuildAsLoaded(view.objects());
    frame();
    const std::vector<uint32_t> rebuilt = pixels();

    int drawn = 0;
    int differing = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        drawn += first[i] != kBackground;
        if (first[i] != rebuilt[i] && ++differing <= 5)
            ADD_FAILURE() << "pixel (" << i % kSize << ", " << i / kSize << "): first frame " << hex(first[i])
                          << ", rebuilt " << hex(rebuilt[i]);
    }
    EXPECT_EQ(differing, 0);
    // Most of the window is covered; an empty frame would match trivially.
    EXPECT_GT(drawn, kSize * kSize / 8);
}

} // namespace
