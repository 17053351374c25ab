// SPDX-License-Identifier: GPL-3.0-or-later
// Pop-up choice of the fill-pattern store's patterns, by pattern index.
#pragma once

#include "WidgetValuePopup.h"

namespace Quarn2D {

class WidgetFillStylePopup : public WidgetValuePopup
{
    Q_OBJECT

public:
    explicit WidgetFillStylePopup(QWidget* parent = nullptr);
};

} // namespace Quarn2D
