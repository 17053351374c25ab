// SPDX-License-Identifier: GPL-3.0-or-later
// The action dialog. PENDING(action dialog): operations and signals only.
#pragma once

#include <QDialog>

namespace Quarn2D {

class View;

class DialogAction : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAction(QWidget* parent);

    void update(View* view);
    void updateSelection();
    void updateNames();

signals:
    void selectionChanged();
    // After a action was changed.
    void signalChanged();
};

} // namespace Quarn2D
