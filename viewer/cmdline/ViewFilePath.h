// SPDX-License-Identifier: GPL-3.0-or-later
// The -p rule of both programs.
#pragma once

#include <string>

namespace Quarn2D {

// The view file to open: folder, "/" and file, or the file alone without a folder.
std::string viewFilePath(const std::string& folder, const std::string& file);

} // namespace Quarn2D
