// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataSource/DataSource.h"
#include "Model/Helper.h"
#include "Foundation/PtrList.h"
#include "Model/Workspace.h"

#include <list>

namespace Quarn2D {

// The data block of a view: its data sources, its workspace and its helper
// lines. A group-content view borrows its parent's block.
struct ViewData
{
    // In file order; calculated in this order every frame.
    PtrList<DataSource> mDataSources;
    Workspace mWorkspace;
    std::list<Helper> mHelpers;
};

} // namespace Quarn2D
