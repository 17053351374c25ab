// SPDX-License-Identifier: GPL-3.0-or-later
// The example view that ./run shows: it loads, every action finds its
// variable, and the calculator follows the generated signals.
#include "View/View.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Quarn2D;

namespace {

using QuarnTest::workDir;

// A missing variable fails the test without stopping it; the number is then that of a
// default-constructed DsValue.
double number(View& view, const std::string& name)
{
    DsValue value;
    EXPECT_TRUE(view.getVariable(name, value)) << name;
    return value.number;
}

} // namespace

TEST(ExampleViewTest, LoadsRunsAndBindsEveryAction)
{
    View view;
    ASSERT_TRUE(view.loadView(QUARN_EXAMPLE_FILE));
    const Workspace& workspace = view.data()->mWorkspace;
    EXPECT_EQ(workspace.width(), 640.0);
    EXPECT_EQ(workspace.height(), 400.0);
    ASSERT_EQ(view.dataSources().size(), 3u);

    view.startView();
    int actions = 0;
    for (SmartPtr<Object>& object : view.objects()) {
        for (SmartPtr<Action>& action : object->actions()) {
            SCOPED_TRACE(action->actionParameter().variable);
            EXPECT_NE(action->variable(), nullptr) << "bound to a variable of the view";
            ++actions;
        }
    }
    EXPECT_GE(actions, 8);

    // In each of three frames the wave must lie in [-1, 1] and Calc.level follow it linearly: wave
    // -1 gives 0, 0 gives 50, 1 gives 100.
    for (int frame = 0; frame < 3; ++frame) {
        view.calculateRun();
        const double wave = number(view, "Signals.wave");
        EXPECT_GE(wave, -1.0);
        EXPECT_LE(wave, 1.0);
        EXPECT_NEAR(number(view, "Calc.level"), (wave + 1.0) * 50.0, 1e-9);
        // hot is 1 exactly when level is above 80, that is when the wave is above 0.6.
        EXPECT_EQ(number(view, "Calc.hot"), number(view, "Calc.level") > 80.0 ? 1.0 : 0.0);
    }
    view.stopView();
}
