// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of the test's own, removed with the fixture.
#pragma once

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

namespace QuarnEditorTest {

class TempDir
{
public:
    std::string path(const std::string& name) const
    {
        return mDir.path().toStdString() + "/" + name;
    }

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

} // namespace QuarnEditorTest
