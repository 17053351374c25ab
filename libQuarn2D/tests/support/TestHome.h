// SPDX-License-Identifier: GPL-3.0-or-later
// A throw-away folder per test program that is also its HOME, so the user
// folders the library creates never touch the real home.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace QuarnTest {

// Made on first use; "/tmp" if no folder can be made.
inline const std::string& workDir()
{
    static const std::string dir = [] {
        char pattern[] = "/tmp/quarnTestXXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

// Made when tests run, not when they are only listed.
struct WorkDirEnvironment : testing::Environment
{
    void SetUp() override { setenv("HOME", workDir().c_str(), 1); }
    void TearDown() override { std::filesystem::remove_all(workDir()); }
};

// One registration per program, whichever file includes this first.
inline const bool kWorkDirEnvironment = [] {
    testing::AddGlobalTestEnvironment(new WorkDirEnvironment);
    return true;
}();

} // namespace QuarnTest
