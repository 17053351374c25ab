// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewerOptions.h"

#include "CmdLine.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace Quarn2D {

void addViewerOptions(CmdLine& cmdLine)
{
    cmdLine.addSwitch("-h", "print this help");
    cmdLine.addSwitch("-nb", "hide window border");
    cmdLine.addParameter("-x", "Window X-Position", "0");
    cmdLine.addParameter("-y", "Window Y-Position", "0");
    cmdLine.addSwitch("-t", "transparent window");
    cmdLine.addSwitch("-top", "Window stay on top");
    cmdLine.addSwitch("-hc", "Hide Cursor");
    cmdLine.addSwitch("-cb", "Clear buffer before drawing");
    cmdLine.addParameter("-p", "path from where Quarn is started", "");
}

bool readPosition(const std::string& option, const std::string& text, int& out)
{
    // strtol sets errno only on failure, so it is cleared first; a stale ERANGE would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // An end equal to the start means no digits were read, as for "" or "-". Where long is wider
    // than int, "2147483648" passes strtol and is caught only by the range check.
    if (end == text.c_str() || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        std::printf("invalid number for %s: %s\n", option.c_str(), text.c_str());
        return false;
    }
    // Written only on success, so a failed read leaves the caller's value as it was.
    out = static_cast<int>(value);
    return true;
}

} // namespace Quarn2D
