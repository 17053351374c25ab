// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's settings store on any bytes, in both formats it reads: the
// XML file it keeps (QuarnConfig.xml) and the key = "value" lines. What one
// format read must write, read back and write the same bytes again: the
// editor writes its settings at every exit, so a change would pile up.
#include "Kit/Property.h"
#include "FuzzEnvironment.h"
#include "FuzzFailure.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Format
{
    const char* name;
    bool (Property::*read)(const std::string&);
    bool (Property::*write)(const std::string&);
};

std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void expectStableWrites(const Format& format, const std::string& input)
{
    Property first;
    if (!(first.*format.read)(input))
        return;
    const std::string written = QuarnFuzz::scratchHome() + "/written";
    const std::string again = QuarnFuzz::scratchHome() + "/again";
    char line[512];
    if (!(first.*format.write)(written)) {
        std::snprintf(line, sizeof line, "SettingsFileFuzz: the %s settings that read did not write", format.name);
        QuarnFuzz::fail(line);
    }
    Property second;
    if (!(second.*format.read)(written) || !(second.*format.write)(again)) {
        std::snprintf(line, sizeof line, "SettingsFileFuzz: the %s settings written did not read back and write",
                      format.name);
        QuarnFuzz::fail(line);
    }
    const std::string bytes = fileBytes(written);
    const std::string bytesAgain = fileBytes(again);
    if (bytes != bytesAgain) {
        std::snprintf(line, sizeof line,
                      "SettingsFileFuzz: the %s settings written (%zu bytes) read back and wrote other bytes (%zu)",
                      format.name, bytes.size(), bytesAgain.size());
        QuarnFuzz::fail(line);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QuarnFuzz::isolateProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = QuarnFuzz::writeScratchFile("input", data, size);
    static const Format formats[] = {{"XML", &Property::readXmlFile, &Property::writeXmlFile},
                                     {"line", &Property::readConfigFile, &Property::writeConfigFile}};
    for (const Format& format : formats)
        expectStableWrites(format, path);
    return 0;
}
