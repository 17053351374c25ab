// SPDX-License-Identifier: GPL-3.0-or-later
// Pop-up choice of the stroke store's stipples, by stroke id.
#pragma once

#include "WidgetValuePopup.h"

namespace Quarn2D {

class WidgetLineStylePopup : public WidgetValuePopup
{
    Q_OBJECT

public:
    explicit WidgetLineStylePopup(QWidget* parent = nullptr);
};

} // namespace Quarn2D
