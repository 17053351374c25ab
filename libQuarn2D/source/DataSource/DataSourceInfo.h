// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DsProperty.h"

#include <string>
#include <vector>

namespace Quarn2D {

class DataSource;

// Description of a data source: its type and the name of this instance.
struct DataSourceInfo
{
    // Display name of the type, shown in the editor's list of types.
    std::string name = "Empty Datasource";
    // Name of the instance; view files store it and variable references use it.
    std::string userName;
    // Type id: the registry's key and the view file's "id".
    int id = 0;
    // Makes a new source of this type; the caller owns it.
    DataSource* (*create)() = nullptr;
    // Own settings and per-variable settings, in display order.
    std::vector<DsProperty> properties;
    std::vector<DsProperty> parameterProperties;
};

} // namespace Quarn2D
