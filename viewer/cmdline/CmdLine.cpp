// SPDX-License-Identifier: GPL-3.0-or-later
#include "CmdLine.h"

#include <cstdio>

namespace Quarn2D {

CmdLine& CmdLine::instance()
{
    // A function-local static, built on first use: one parser per process, which tests share and
    // reset with clear().
    static CmdLine cmdLine;
    return cmdLine;
}

void CmdLine::addSwitch(const std::string& name, const std::string& help)
{
    // Registering a name again replaces the whole entry, so given is reset too; switches start at
    // "false".
    mOptions[name] = Option{0, false, help, "false"};
}

void CmdLine::addParameter(const std::string& name, const std::string& help, const std::string& defaultValue)
{
    mOptions[name] = Option{1, false, help, defaultValue};
}

bool CmdLine::parse(int argc, const char* const* argv)
{
    mProgram = argc > 0 && argv[0] ? argv[0] : "";
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        if (arg.empty() || arg[0] != '-') {
            mFiles.push_back(arg);
            continue;
        }
        auto it = mOptions.find(arg);
        if (it == mOptions.end()) {
            std::printf("unknown option %s\n", arg.c_str());
            ok = false;
            continue;
        }
        Option& option = it->second;
        option.given = true;
        // Each occurrence of a switch flips its value, so "-nb -nb" ends at "false" while
        // getSwitch still says given. A parameter that is the last argument is marked given but
        // keeps its value.
        if (option.kind == 0) {
            option.value = option.value == "true" ? "false" : "true";
        } else if (i < argc - 1) {
            // The next argument is the value even when it begins with "-".
            option.value = argv[++i] ? argv[i] : "";
        }
    }
    return ok;
}

bool CmdLine::getSwitch(const std::string& name) const
{
    auto it = mOptions.find(name);
    return it != mOptions.end() && it->second.given;
}

bool CmdLine::getParameter(const std::string& name, std::string& out) const
{
    auto it = mOptions.find(name);
    if (it == mOptions.end())
        return false;
    // out gets the stored value even when the parameter was not given, so the caller always has
    // the default; the result only tells whether it was given.
    out = it->second.value;
    return it->second.given;
}

void CmdLine::printUsage() const
{
    std::printf("Usage of %s :\n", mProgram.c_str());
    // std::map iterates in name order, so options are listed sorted, not as registered; the
    // "default" shown is the current value, which after parse may be the given one.
    for (const auto& [name, option] : mOptions) {
        if (option.kind == 0)
            std::printf("%-8s %s\n", name.c_str(), option.help.c_str());
        else
            std::printf("%-8s [%s] default [%s]\n", name.c_str(), option.help.c_str(), option.value.c_str());
    }
    std::printf("\n");
}

void CmdLine::clear()
{
    mProgram.clear();
    mOptions.clear();
    mFiles.clear();
}

} // namespace Quarn2D
