// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DataSource.h"

namespace Quarn2D {

// Internal variables: a named container whose values are written from
// elsewhere (mouse input, output links, the embedding program).
class DataSourceInt : public DataSource
{
public:
    DataSourceInt();

    static DataSource* create();
};

// Type 5, "Internal Data".
DataSourceInfo getDsInfoInt();

} // namespace Quarn2D
