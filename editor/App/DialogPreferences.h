// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences dialog. PENDING(preferences): only its constructor and change signal so far.
#pragma once

#include <QDialog>

namespace Quarn2D {

class DialogPreferences : public QDialog
{
    Q_OBJECT

public:
    explicit DialogPreferences(QWidget* parent);

signals:
    void signalChanged();
};

} // namespace Quarn2D
