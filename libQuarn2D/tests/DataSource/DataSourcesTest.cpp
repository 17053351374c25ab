// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSource/DataSourceAuto.h"
#include "DataSource/DataSources.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>
#include <vector>

using namespace Quarn2D;
using QuarnTest::TempFolder;

namespace {

// The folder is joined directly to subfolder names such as "found", so it ends with a path
// separator.
const std::string PluginDir = QUARN_TEST_PLUGIN_DIR;

// Collects type ids in the map's own order, which the tests compare against ascending lists.
std::vector<int> ids(const DataSources& registry)
{
    std::vector<int> result;
    for (const auto& entry : registry.dataSources())
        result.push_back(entry.first);
    return result;
}

// RTLD_NOLOAD returns a handle only for a library that is already loaded and never loads one. The
// extra reference is dropped at once.
bool isLoaded(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// realpath with a null buffer allocates the result, which is then freed with free. The answer ends
// in "/", or is empty when the path does not resolve.
std::string realFolder(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    std::string result = resolved ? std::string(resolved) + "/" : std::string();
    std::free(resolved);
    return result;
}

} // namespace

TEST(DataSourcesTest, FreshRegistryListsTheBuiltInTypes)
{
    const TempFolder empty;
    DataSources registry(empty.path());
    // A folder holding no plugins leaves exactly the four built-in types, 1, 4, 5 and 6.
    EXPECT_EQ(ids(registry), (std::vector<int>{1, 4, 5, 6}));

    const auto types = registry.dataSources();
    const struct
    {
        int id;
        const char* name;
        const char* userName;
    } builtIns[] = {{1, "Auto Data", "AutoData"}, {4, "UDP Socket Data", "Udp"}, {5, "Internal Data", "InternalData"},
                    {6, "Calculator", "Calculator"}};
    for (const auto& b : builtIns) {
        SCOPED_TRACE(b.id);
        const DataSourceInfo& info = types.at(b.id);
        EXPECT_EQ(info.name, b.name);
        EXPECT_EQ(info.userName, b.userName);
        EXPECT_EQ(info.id, b.id);
        // The registry's entries carry no descriptions; each source has its own.
        EXPECT_TRUE(info.properties.empty());
        EXPECT_TRUE(info.parameterProperties.empty());
        // Each built-in creates a source held by exactly one handle.
        SmartPtr<DataSource> source = registry.createDataSource(b.id);
        ASSERT_FALSE(source.isNull());
        EXPECT_EQ(source.count(), 1);
        EXPECT_EQ(source->info()->id, b.id);
        EXPECT_EQ(source->info()->userName, b.userName);
    }
}

TEST(DataSourcesTest, UnknownIdGivesEmptyHandleAndStaysListed)
{
    const TempFolder empty;
    DataSources registry(empty.path());
    // An unknown id gives a null handle. It also leaves id 3 in the list afterwards, with the
    // default empty info.
    EXPECT_TRUE(registry.createDataSource(3).isNull());
    const auto types = registry.dataSources();
    ASSERT_EQ(types.count(3), 1u);
    EXPECT_EQ(types.at(3).name, "Empty Datasource");
    EXPECT_EQ(types.at(3).userName, "");
    EXPECT_EQ(types.at(3).id, 0);
    EXPECT_EQ(ids(registry), (std::vector<int>{1, 3, 4, 5, 6}));
}

TEST(DataSourcesTest, PluginIsFoundAndCreatesItsType)
{
    DataSources registry(PluginDir + "found");
    ASSERT_EQ(registry.dataSources().count(700), 1u);
    const DataSourceInfo info = registry.dataSources().at(700);
    EXPECT_EQ(info.name, "FoundData");
    EXPECT_EQ(info.userName, "TestDs");
    ASSERT_EQ(info.properties.size(), 1u);
    EXPECT_EQ(info.properties[0].name(), "Greeting");
    ASSERT_EQ(info.parameterProperties.size(), 1u);
    EXPECT_EQ(info.parameterProperties[0].name(), "Scale");

    SmartPtr<DataSource> source = registry.createDataSource(700);
    ASSERT_FALSE(source.isNull());
    EXPECT_EQ(source->info()->id, 700);
    // Setting 0 of the created source reads "hello", so the plugin's own default is applied.
    EXPECT_EQ(source->dsProperty(0).text, "hello");
    EXPECT_EQ(ids(registry), (std::vector<int>{1, 4, 5, 6, 700}));
}

TEST(DataSourcesTest, ScanIsRecursiveAndTakesDllAndTheBarePrefix)
{
    DataSources registry(PluginDir + "nested");
    ASSERT_EQ(registry.dataSources().count(702), 1u);
    EXPECT_FALSE(registry.createDataSource(702).isNull());
}

TEST(DataSourcesTest, NamesOutsideTheRuleAreNotLoaded)
{
    testing::internal::CaptureStdout();
    DataSources registry(PluginDir + "rejected");
    // Names outside the rule print nothing and register nothing. The loop checks that each file
    // exists and is readable, yet was never loaded. The names differ in prefix case, carry a
    // version suffix, use an uppercase extension, or use a shorter prefix.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(ids(registry), (std::vector<int>{1, 4, 5, 6}));
    for (const char* name : {"libquarnDsX.so", "libQuarnDsX.so.1", "libQuarnDsX.SO", "libQuarnD.so"}) {
        SCOPED_TRACE(name);
        const std::string path = PluginDir + "rejected/" + name;
        ASSERT_EQ(access(path.c_str(), R_OK), 0);
        EXPECT_FALSE(isLoaded(path));
    }
}

TEST(DataSourcesTest, PluginWithBuiltInIdReplacesIt)
{
    DataSources registry(PluginDir + "replace");
    EXPECT_EQ(registry.dataSources().at(1).name, "ReplacedAutoData");
    SmartPtr<DataSource> source = registry.createDataSource(1);
    ASSERT_FALSE(source.isNull());
    EXPECT_EQ(source->info()->name, "ReplacedAutoData");
    // The null cast shows that id 1 now comes from the plugin, not the built-in DataSourceAuto.
    EXPECT_EQ(dynamic_cast<DataSourceAuto*>(source.get()), nullptr);

    // Another registry still has the built-in type.
    const TempFolder empty;
    DataSources plain(empty.path());
    EXPECT_EQ(plain.dataSources().at(1).name, "Auto Data");
}

TEST(DataSourcesTest, PluginsWithoutUsableEntryRegisterNothingAndStayLoaded)
{
    // One library lacks the entry point and one has an entry that gives null. Neither prints or
    // registers anything, and both remain loaded after the scan.
    for (const char* folder : {"noentry/libQuarnDsNoEntry.so", "null/libQuarnDsNull.so"}) {
        SCOPED_TRACE(folder);
        const std::string path = PluginDir + folder;
        // The registry is given the folder, which is the path cut at its last "/".
        const std::string dir = path.substr(0, path.rfind('/'));
        testing::internal::CaptureStdout();
        DataSources registry(dir);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(ids(registry), (std::vector<int>{1, 4, 5, 6}));
        EXPECT_TRUE(isLoaded(path));
    }
}

TEST(DataSourcesTest, ScanDoesNotFollowLinksToFolders)
{
    const TempFolder folder;
    // The link points at the folder holding plugin 700. The scan does not enter it, so 700 is
    // absent.
    ASSERT_EQ(symlink((PluginDir + "found").c_str(), folder.file("linked").c_str()), 0);
    DataSources registry(folder.path());
    EXPECT_EQ(registry.dataSources().count(700), 0u);
}

TEST(DataSourcesTest, BrokenLibraryIsReportedAndSkipped)
{
    const TempFolder folder;
    // A text file with a library name makes opening fail. The registry then prints a line starting
    // "apiDllOpen: <" and registers nothing.
    ASSERT_EQ(std::system(("echo junk > '" + folder.file("libQuarnDsJunk.so") + "'").c_str()), 0);
    testing::internal::CaptureStdout();
    DataSources registry(folder.path());
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind from position 0 matches only at the start, so this checks a prefix.
    EXPECT_EQ(out.rfind("apiDllOpen: <", 0), 0u);
    EXPECT_EQ(ids(registry), (std::vector<int>{1, 4, 5, 6}));
}

TEST(DataSourcesTest, InstanceScansTheProgramFolderNotTheWorkingDirectory)
{
    // programFolder is the resolved folder of the test binary, ending in "/".
    EXPECT_EQ(DataSources::programFolder(), realFolder(QUARN_TEST_BIN_DIR));

    char* cwd = getcwd(nullptr, 0);
    ASSERT_NE(cwd, nullptr);
    // instance() runs while the working directory holds plugin 700, which is then restored at
    // once. Plugin 700 must not appear.
    ASSERT_EQ(chdir((PluginDir + "found").c_str()), 0);
    DataSources& registry = DataSources::instance();
    EXPECT_EQ(chdir(cwd), 0);
    std::free(cwd);

    // A second call returns the same registry object.
    EXPECT_EQ(&registry, &DataSources::instance());
    EXPECT_EQ(registry.pluginFolder(), DataSources::programFolder());
    EXPECT_EQ(registry.dataSources().count(700), 0u);
    for (int id : {1, 4, 5, 6})
        EXPECT_EQ(registry.dataSources().count(id), 1u);
}
