// SPDX-License-Identifier: GPL-3.0-or-later
// The about box. PENDING(about box): only its constructor so far.
#pragma once

#include <QDialog>

namespace Quarn2D {

class DialogAbout : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAbout(QWidget* parent);
};

} // namespace Quarn2D
