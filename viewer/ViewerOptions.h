// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's command-line options and what it reads from them.
#pragma once

#include <string>

namespace Quarn2D {

class CmdLine;

// Registers the nine options in the order -h, -nb, -x, -y, -t, -top, -hc, -cb, -p.
void addViewerOptions(CmdLine& cmdLine);

// A window position as the standard string-to-int conversion reads it
// (leading blanks and sign, trailing text ignored). False, with one line
// on standard output, when the text holds no number or one beyond int.
bool readPosition(const std::string& option, const std::string& text, int& out);

} // namespace Quarn2D
