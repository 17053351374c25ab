// SPDX-License-Identifier: GPL-3.0-or-later
// The data-source dialog. PENDING(data-source dialog): operations and
// signals only.
#pragma once

#include <QDialog>
#include <QStringList>

namespace Quarn2D {

class View;

class DialogDataSource : public QDialog
{
    Q_OBJECT

public:
    explicit DialogDataSource(QWidget* parent);

    // Shows the view's data sources; null empties the dialog.
    void update(View* view);

    // PENDING(data-source dialog): the main window's calls so far by method name, in order,
    // and the view last handed in; tests read them until the dialog exists.
    const QStringList& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
    View* view() const { return mpView; }

signals:
    void selectionChanged();

private:
    View* mpView = nullptr;
    QStringList mCalls;
};

} // namespace Quarn2D
