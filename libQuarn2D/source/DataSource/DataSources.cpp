// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSources.h"

#include "DataSourceAuto.h"
#include "DataSourceCalculator.h"
#include "DataSourceInt.h"
#include "DataSourceUdp.h"
#include "Foundation/Directory.h"
#include "Foundation/MiscDll.h"
#include "Foundation/MiscString.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Quarn2D {

namespace {

using DsInfoFunction = DataSource* (*)();

bool isPluginName(const std::string& path)
{
    // Case matters on both tests: "libquarnDs" and ".SO" are not plug-ins.
    const std::string extension = Misc::StringSection(path, ".", -1, -1);
    if (extension != "so" && extension != "dll")
        return false;
    const std::string base = Misc::StringSection(path, "/", -1, -1);
    return base.compare(0, 10, "libQuarnDs") == 0;
}

} // namespace

DataSources& DataSources::instance()
{
    // The program's folder, not the working directory: a program started
    // inside a downloaded folder must not load the libraries lying there.
    static DataSources registry(programFolder());
    return registry;
}

DataSources::DataSources(const std::string& pluginFolder) : mPluginFolder(pluginFolder)
{
    readStaticDatasources();
    readDynamicDatasources();
}

void DataSources::readStaticDatasources()
{
    for (const DataSourceInfo& info : {getDsInfoAuto(), getDsInfoInt(), getDsInfoCalculator(), getDsInfoUdp()})
        mDataSources[info.id] = info;
}

void DataSources::readDynamicDatasources()
{
    if (mPluginFolder.empty())
        return;
    Directory folder(mPluginFolder);
    for (const std::string& path : folder.entryList(true, false))
        if (isPluginName(path))
            loadPlugin(path);
}

void DataSources::loadPlugin(const std::string& path)
{
    // The path always holds a "/", so the loader never searches its own path list.
    void* library = Misc::dllOpen(path);
    if (!library)
        return;
    const auto entry = reinterpret_cast<DsInfoFunction>(const_cast<void*>(Misc::dllGetSymbol(library, "dsInfo")));
    if (!entry)
        return;
    const std::unique_ptr<DataSource> source(entry());
    if (!source)
        return;
    const DataSourceInfo* info = source->info();
    // A plug-in with a built-in id replaces the built-in type; of two plug-ins
    // with one id the later one wins.
    mDataSources[info->id] = *info;
}

SmartPtr<DataSource> DataSources::createDataSource(int id)
{
    // An unknown id keeps a placeholder entry, so callers can list what was asked for.
    const DataSourceInfo& info = mDataSources[id];
    if (!info.create)
        return SmartPtr<DataSource>();
    return SmartPtr<DataSource>(info.create());
}

std::string DataSources::programFolder()
{
    char* resolved = realpath("/proc/self/exe", nullptr);
    if (!resolved) {
        std::printf("DataSources::programFolder: the running program cannot be resolved, no plug-ins are loaded\n");
        return std::string();
    }
    const std::string program(resolved);
    std::free(resolved);
    return program.substr(0, program.rfind('/') + 1);
}

} // namespace Quarn2D
