// SPDX-License-Identifier: GPL-3.0-or-later
// The manual window. PENDING(manual window): only its constructor so far.
#pragma once

#include <QDialog>

namespace Quarn2D {

class DialogHelp : public QDialog
{
    Q_OBJECT

public:
    explicit DialogHelp(QWidget* parent);
};

} // namespace Quarn2D
