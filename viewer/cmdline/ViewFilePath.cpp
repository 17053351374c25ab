// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewFilePath.h"

namespace Quarn2D {

std::string viewFilePath(const std::string& folder, const std::string& file)
{
    // The folder is joined as it is, so "dir/" gives "dir//view.q2d".
    return folder.empty() ? file : folder + "/" + file;
}

} // namespace Quarn2D
