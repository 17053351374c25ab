// SPDX-License-Identifier: GPL-3.0-or-later
// The action dialog. PENDING(action dialog): operations and signals only.
#pragma once

#include <QDialog>
#include <QStringList>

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

    // PENDING(action dialog): the main window's calls so far by method name, in order,
    // and the view last handed in; tests read them until the dialog exists.
    const QStringList& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
    View* view() const { return mpView; }

signals:
    void selectionChanged();
    // After a action was changed.
    void signalChanged();

private:
    View* mpView = nullptr;
    QStringList mCalls;
};

} // namespace Quarn2D
