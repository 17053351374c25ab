// SPDX-License-Identifier: GPL-3.0-or-later
// A tool button that shows a colour and opens the colour picker.
// PENDING(colour button): operations and signals only.
#pragma once

#include "Foundation/Color.h"

#include <QToolButton>

namespace Quarn2D {

class WidgetColorButton : public QToolButton
{
    Q_OBJECT

public:
    explicit WidgetColorButton(QWidget* parent);

    // Shows the colour; sends no signal.
    void setColor(Color color);

signals:
    // The user picked a colour in the pop-up.
    void signalColorChanged(Color color);
};

} // namespace Quarn2D
