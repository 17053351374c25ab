// SPDX-License-Identifier: GPL-3.0-or-later
// Walking a batch's render-id table.
#pragma once

#include <vector>

namespace Quarn2D {
namespace OpenGL {

// The ids of a render-id table in its iteration order, copied out so that
// drawing each may look ids up without disturbing the walk.
template <typename Table>
std::vector<int> renderIds(const Table& table)
{
    std::vector<int> ids;
    ids.reserve(table.size());
    for (const auto& entry : table)
        ids.push_back(entry.first);
    return ids;
}

} // namespace OpenGL
} // namespace Quarn2D
