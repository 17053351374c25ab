// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line parser of the viewer and the editor.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace Quarn2D {

// Options are registered first, then the arguments are parsed, then asked.
// No bundling, no prefix matching, no "--": "-hc" is the option "-hc".
class CmdLine
{
public:
    struct Option
    {
        int kind = 0; // 0 switch, 1 parameter
        bool given = false;
        std::string help;
        std::string value;
    };

    static CmdLine& instance();

    void addSwitch(const std::string& name, const std::string& help);
    void addParameter(const std::string& name, const std::string& help, const std::string& defaultValue);
    // False when an unknown option appeared; parsing goes on after it.
    bool parse(int argc, const char* const* argv);
    bool getSwitch(const std::string& name) const;
    // The value, or the default when the parameter was not given.
    bool getParameter(const std::string& name, std::string& out) const;
    std::vector<std::string> files() const { return mFiles; }
    void printUsage() const;

    // Forgets the options, the files and the program name.
    void clear();

private:
    std::string mProgram;
    std::map<std::string, Option> mOptions;
    std::vector<std::string> mFiles;
};

} // namespace Quarn2D
