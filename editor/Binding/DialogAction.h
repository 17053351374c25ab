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
    // The view last given to update.
    View* view() const { return mpView; }
    void updateSelection();
    void updateNames();

signals:
    void selectionChanged();
    // After a action was changed.
    void signalChanged();

private:
    View* mpView = nullptr;
};

} // namespace Quarn2D
