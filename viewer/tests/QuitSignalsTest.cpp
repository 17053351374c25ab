// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM and SIGINT reach the reaction through the event loop: a signal
// before watching waits, each wake-up reacts once with the last signal.
#include "QuitSignals.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

using Quarn2D::QuitSignals;

TEST(QuitSignalsTest, ReactionRunsOnTheEventLoopForEverySignalThatComes)
{
    int argc = 1;
    char name[] = "QuitSignalsTest";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);

    std::vector<int> seen;
    QuitSignals quit([&](int signal) { seen.push_back(signal); }, QuitSignals::Repeat::React);
    ASSERT_TRUE(quit.install());

    // Before watching: the signal waits in the pipe.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen.empty());

    quit.watch();
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, std::vector<int>{SIGTERM});

    // Two that come together wake the loop once; a later one reacts again.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(std::raise(SIGINT), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<int>{SIGTERM, SIGINT, SIGINT}));

    quit.unwatch();
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}
