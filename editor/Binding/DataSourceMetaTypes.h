// SPDX-License-Identifier: GPL-3.0-or-later
// Item data of the data-source dialog's rows: the source's handle and a
// pointer into its variable list.
#pragma once

#include "DataSource/DataSource.h"
#include "DataSource/DsVariable.h"
#include "Foundation/SmartPtr.h"

#include <QMetaType>

Q_DECLARE_METATYPE(Quarn2D::SmartPtr<Quarn2D::DataSource>)
Q_DECLARE_METATYPE(Quarn2D::DsVariable*)
