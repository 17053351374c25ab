// SPDX-License-Identifier: GPL-3.0-or-later
// The transformation dialog. PENDING(transformation dialog): operations and signals only.
#pragma once

#include <QDialog>
#include <QStringList>

namespace Quarn2D {

class View;

class DialogTransformation : public QDialog
{
    Q_OBJECT

public:
    explicit DialogTransformation(QWidget* parent);

    void update(View* view);
    void updateSelection();
    void updateNames();

    // PENDING(transformation dialog): the main window's calls so far by method name, in order,
    // and the view last handed in; tests read them until the dialog exists.
    const QStringList& calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }
    View* view() const { return mpView; }

signals:
    void selectionChanged();
    // After a transformation was changed.
    void signalChanged();

private:
    View* mpView = nullptr;
    QStringList mCalls;
};

} // namespace Quarn2D
