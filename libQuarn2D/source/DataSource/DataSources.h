// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataSource.h"
#include "DataSourceInfo.h"
#include "Foundation/SmartPtr.h"

#include <map>
#include <string>

namespace Quarn2D {

// Process-wide registry of data-source types: the built-in ones and those of
// the plug-ins found below the running program's folder.
//
// A plug-in is a shared library whose file name begins with "libQuarnDs" and
// whose last extension is "so" or "dll", exporting the unmangled function
// `DataSource* dsInfo()`. Loaded libraries are never closed.
class DataSources
{
public:
    // Filled on the first call with the built-in types and the plug-ins of
    // the folder that holds the running program.
    static DataSources& instance();

    // A registry of its own that scans pluginFolder in place of the program's
    // folder (tests and tools that keep plug-ins elsewhere).
    explicit DataSources(const std::string& pluginFolder);

    DataSources(const DataSources&) = delete;
    DataSources& operator=(const DataSources&) = delete;

    void readStaticDatasources();
    // Scans the plug-in folder recursively, without entering symbolic links
    // to directories.
    void readDynamicDatasources();

    // An empty handle when the id has no factory; an unknown id stays listed
    // with a placeholder entry.
    SmartPtr<DataSource> createDataSource(int id);
    std::map<int, DataSourceInfo> dataSources() const { return mDataSources; }

    // The folder of the running program, resolved from the executable, with
    // a trailing "/"; empty when it cannot be resolved.
    static std::string programFolder();
    const std::string& pluginFolder() const { return mPluginFolder; }

private:
    void loadPlugin(const std::string& path);

    std::map<int, DataSourceInfo> mDataSources;
    std::string mPluginFolder;
};

} // namespace Quarn2D
