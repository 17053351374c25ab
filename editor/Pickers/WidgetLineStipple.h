// SPDX-License-Identifier: GPL-3.0-or-later
// Combo box of the stroke store's stipples, one preview per stroke id.
#pragma once

#include "Kit/QwtComboBox.h"

namespace Quarn2D {

class WidgetLineStipple : public QwtComboBox
{
    Q_OBJECT

public:
    explicit WidgetLineStipple(QWidget* parent);
};

} // namespace Quarn2D
