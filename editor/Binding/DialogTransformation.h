// SPDX-License-Identifier: GPL-3.0-or-later
// The transformation dialog. PENDING(transformation dialog): operations and signals only.
#pragma once

#include <QDialog>

namespace Quarn2D {

class View;

class DialogTransformation : public QDialog
{
    Q_OBJECT

public:
    explicit DialogTransformation(QWidget* parent);

    void update(View* view);
    // The view last given to update.
    View* view() const { return mpView; }
    void updateSelection();
    void updateNames();

signals:
    void selectionChanged();
    // After a transformation was changed.
    void signalChanged();

private:
    View* mpView = nullptr;
};

} // namespace Quarn2D
