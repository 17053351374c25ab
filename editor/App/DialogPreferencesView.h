// SPDX-License-Identifier: GPL-3.0-or-later
// The view preferences dialog. PENDING(view preferences): only its constructor and change signal so far.
#pragma once

#include <QDialog>

namespace Quarn2D {

class DialogPreferencesView : public QDialog
{
    Q_OBJECT

public:
    explicit DialogPreferencesView(QWidget* parent);

signals:
    void signalChanged();
};

} // namespace Quarn2D
