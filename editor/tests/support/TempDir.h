// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of the test's own below the temporary folder the run gives
// ($TMPDIR), removed with the fixture; and HOME in the program's own folder.
#pragma once

#include "support/TempFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace QuarnEditorTest {

class TempDir
{
public:
    std::string path(const std::string& name) const { return mDir.path().toStdString() + "/" + name; }

    std::string write(const std::string& name, const std::string& text) const
    {
        const std::string file = path(name);
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    QTemporaryDir mDir;
};

// Run from a static initialiser: when the tests start, not when they are
// only listed, HOME becomes QuarnTest::programFolder()'s folder `home` ("" for itself),
// and then `prepare` runs, before the first test.
inline bool useProgramHome(const std::string& home = "", std::function<void()> prepare = {})
{
    class Home : public testing::Environment
    {
    public:
        Home(std::string home, std::function<void()> prepare) : mHome(std::move(home)), mPrepare(std::move(prepare)) {}
        void SetUp() override
        {
            const QuarnTest::TempFolder& folder = QuarnTest::programFolder();
            const std::string path = mHome.empty() ? folder.path() : folder.file(mHome);
            std::filesystem::create_directories(path);
            setenv("HOME", path.c_str(), 1);
            if (mPrepare)
                mPrepare();
        }

    private:
        std::string mHome;
        std::function<void()> mPrepare;
    };
    testing::AddGlobalTestEnvironment(new Home(home, std::move(prepare)));
    return true;
}

} // namespace QuarnEditorTest
