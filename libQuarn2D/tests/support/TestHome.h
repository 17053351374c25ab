// SPDX-License-Identifier: GPL-3.0-or-later
// A throw-away folder per test program that is also its HOME, so the user
// folders the library creates never touch the real home.
#pragma once

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace QuarnTest {

inline const std::string& workDir()
{
    return programFolder().path();
}

// Made when tests run, not when they are only listed.
struct WorkDirEnvironment : testing::Environment
{
    void SetUp() override { setenv("HOME", workDir().c_str(), 1); }
};

// One registration per program, whichever file includes this first.
inline const bool kWorkDirEnvironment = [] {
    testing::AddGlobalTestEnvironment(new WorkDirEnvironment);
    return true;
}();

} // namespace QuarnTest
