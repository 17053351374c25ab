// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataSourceInt.h"

namespace Quarn2D {

DataSourceInfo getDsInfoInt()
{
    DataSourceInfo info;
    info.name = "Internal Data";
    info.userName = "InternalData";
    info.id = 5;
    info.create = &DataSourceInt::create;
    return info;
}

DataSourceInt::DataSourceInt()
{
    // The constructor takes its description from getDsInfoInt, which the registry also reads, so
    // both agree on id 5 and the names, and no properties are added.
    mInfo = getDsInfoInt();
}

DataSource* DataSourceInt::create()
{
    return new DataSourceInt;
}

} // namespace Quarn2D
