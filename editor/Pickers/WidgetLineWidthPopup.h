// SPDX-License-Identifier: GPL-3.0-or-later
// Pop-up choice of line widths 1 to 20, each a bar of its height.
#pragma once

#include "WidgetValuePopup.h"

namespace Quarn2D {

class WidgetLineWidthPopup : public WidgetValuePopup
{
    Q_OBJECT

public:
    explicit WidgetLineWidthPopup(QWidget* parent = nullptr);
};

} // namespace Quarn2D
