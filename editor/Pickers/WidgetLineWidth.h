// SPDX-License-Identifier: GPL-3.0-or-later
// Combo box of the line widths 1 to 12 with a preview line each.
#pragma once

#include "Kit/QwtComboBox.h"

namespace Quarn2D {

class WidgetLineWidth : public QwtComboBox
{
    Q_OBJECT

public:
    explicit WidgetLineWidth(QWidget* parent);
};

} // namespace Quarn2D
