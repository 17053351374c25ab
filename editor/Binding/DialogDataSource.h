// SPDX-License-Identifier: GPL-3.0-or-later
// The data-source dialog. PENDING(data-source dialog): operations and
// signals only.
#pragma once

#include <QDialog>

namespace Quarn2D {

class View;

class DialogDataSource : public QDialog
{
    Q_OBJECT

public:
    explicit DialogDataSource(QWidget* parent);

    // Shows the view's data sources; null empties the dialog.
    void update(View* view);
    // The view last given to update.
    View* view() const { return mpView; }

signals:
    void selectionChanged();

private:
    View* mpView = nullptr;
};

} // namespace Quarn2D
