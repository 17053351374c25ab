// SPDX-License-Identifier: GPL-3.0-or-later
// The plug-in's one entry point, looked up by the data-source registry.
#include "DataSourceSharedMem.h"

extern "C" __attribute__((visibility("default"))) Quarn2D::DataSource* dsInfo()
{
    return Quarn2D::DataSourceSharedMem::create();
}
