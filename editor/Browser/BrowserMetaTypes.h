// SPDX-License-Identifier: GPL-3.0-or-later
// The model handles that item views carry in their rows' data.
#pragma once

#include "Foundation/SmartPtr.h"
#include "Model/Actions/Action.h"
#include "Model/Actions/Transformation.h"
#include "Model/Object.h"

#include <QMetaType>

Q_DECLARE_METATYPE(Quarn2D::SmartPtr<Quarn2D::Object>)
Q_DECLARE_METATYPE(Quarn2D::SmartPtr<Quarn2D::Action>)
Q_DECLARE_METATYPE(Quarn2D::SmartPtr<Quarn2D::Transformation>)
